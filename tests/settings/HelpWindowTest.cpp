/*
 * Drives the help window through its topic list, page viewer, waiting label and instructions, and
 * checks the fetch that brings its pages. Window tests open it by way of the App, choose rows, and
 * then either answer the page requests by hand through a PageFetchStub or show the built-in pages
 * kept under :/help. The tests share the App's helpBase, which init() resets before a test; a test
 * that wants another base sets it before it chooses a row. Checks over the whole set of pages run
 * through showEveryPage() and gather faulty rows in a list that must end up empty, so one failure
 * names them together.
 */
#include "SettingsFixture.h"

#include "app/App.h"
#include "book/HelpPages.h"
#include "settings/HelpWindow.h"
#include "support/Harness.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

using namespace settingstest;

namespace {
// The slash at the end matters: page names are appended straight to it, and relative links resolve
// inside the folder it names.
const QString kBase = QStringLiteral("https://help.example/kestol/");

HelpWindow* openHelp() {
    App::instance()->HelpKestolHelp();
    return HelpWindow::existing();
}

// The help window over the pages the program carries.
HelpWindow* openBuiltInHelp() {
    // Replaces the base that init() has just set, and does so before the window opens, so the
    // first page chosen already comes from the built-in ones.
    App::instance()->helpBase = builtInHelpBase();
    return openHelp();
}

// Reads top-level items alone, which is enough to see subtopics too: an expanded topic's subtopics
// stand in the list as top-level rows of their own, told apart by two leading spaces.
QStringList rowTexts(QTreeWidget* list) {
    QStringList rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        rows.append(list->topLevelItem(r)->text(0));
    return rows;
}

// A failed QVERIFY2 leaves this helper and not the test that called it: the failure is recorded,
// but the caller runs on with the old row still current.
void select(HelpWindow* w, const QString& row) {
    QTreeWidgetItem* item = helpRow(w->ListBox1, row);
    QVERIFY2(item, qPrintable(row));
    w->ListBox1->setCurrentItem(item);
}

// Shows every topic's and subtopic's page in turn, each topic expanded while its rows are
// shown, and hands `look` the row's text; answers how many pages were shown.
int showEveryPage(HelpWindow* w, const std::function<void(const QString& row)>& look) {
    int pages = 0;
    // Topics are opened one at a time and closed again, so a subtopic name that occurs under two
    // topics is looked up while only its own topic's rows are listed. A topic without a row is
    // skipped and lowers the count that callers compare.
    for (const HelpTopic& topic : helpTopics()) {
        QTreeWidgetItem* topicRow = helpRow(w->ListBox1, topic.title);
        if (!topicRow) continue;
        topicRow->setExpanded(true);
        QStringList rows{topic.title};
        for (const QString& name : topic.subtopics)
            rows.append(subtopicRowText(name));
        for (const QString& row : rows) {
            // With nothing selected beforehand, choosing the row is a change of selection even if
            // it was the current row already.
            w->ListBox1->clearSelection();
            select(w, row);
            ++pages;
            look(row);
        }
        topicRow->setExpanded(false);
    }
    return pages;
}

// The viewer has taken in the page's whole layout: laid out to the width of the viewer's
// inside (when it wraps there), every line of it, and its scroll bars given the ranges
// that layout sets. The layout lays a long page out in steps and tells its size through a
// timer, and a busy machine reaches this state later; measured before it, a page can seem
// wider or narrower than it shows.
bool layoutTakenIn(const QTextBrowser* viewer) {
    QTextDocument* page = viewer->document();
    // Asking for the document size makes the layout finish first, so the size covers the whole
    // page and not just the part laid out so far.
    const QSize laidOut = page->documentLayout()->documentSize().toSize();
    const QSize inside = viewer->viewport()->size();
    const bool wrapsInside = viewer->lineWrapMode() != QTextEdit::WidgetWidth ||
                             qRound(page->pageSize().width()) == inside.width();
    // A scroll bar's maximum is the part of the page that does not fit. A page 500 wide in a
    // viewport of 400 needs a maximum of 100, and one 380 wide needs 0; any other value means the
    // viewer has not caught up with the layout.
    return wrapsInside &&
           viewer->horizontalScrollBar()->maximum() == std::max(0, laidOut.width() - inside.width()) &&
           viewer->verticalScrollBar()->maximum() == std::max(0, laidOut.height() - inside.height());
}
} // namespace

// Private slots run as tests in the order declared, and one with a partner named _data runs once
// per row of that table. A test leaves no window open for the next, as cleanup() closes it.
class HelpWindowTest : public QObject {
    Q_OBJECT
    QString m_programsBase;

  private Q_SLOTS:
    // Runs once, before the first init(), which is the only time the program's own help base can
    // still be read.
    void initTestCase() { m_programsBase = App::instance()->helpBase; }
    void init() { App::instance()->helpBase = kBase; }
    // Runs after a failed test as well, so a window left open by an early return does not carry
    // its rows and page into the next test.
    void cleanup() {
        if (HelpWindow* w = HelpWindow::existing()) w->close();
        spin();
    }

    // The help pages come with the program and are its help location unless another is
    // set: every topic and subtopic finds its page without a network, and every link of
    // a page leads to another of them.
    void everyTopicAndSubtopicFindsItsPage() {
        QCOMPARE(m_programsBase, builtInHelpBase());
        // init() has put the test base in place by now, so the program's own base has to be put
        // back before the window opens.
        App::instance()->helpBase = m_programsBase;
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        QStringList missing;
        const int pages = showEveryPage(w, [&](const QString& row) {
            const QString shown = w->HTMLViewer1->toPlainText();
            // A page counts as found when the viewer shows it with no waiting label, without the
            // failure text, with its own page name in it, and with at least 120 characters, which
            // rules out a page that is little more than a title.
            if (!w->HTMLViewer1->isVisible() || w->Label1->isVisible() ||
                shown.contains(QStringLiteral("could not be loaded")) || !shown.contains(helpPageName(row)) ||
                shown.size() < 120)
                missing.append(row.trimmed());
        });
        QCOMPARE(missing.join(u','), QString());
        QCOMPARE(pages, 66);
        // Nothing was fetched from a network.
        QCOMPARE(fetch.urls, QList<QUrl>());

        // The pages are plain HTML: no script, and links only to one another.
        QDir folder(QStringLiteral(":/help"));
        const QStringList files = folder.entryList({QStringLiteral("*.html")});
        // There are fewer files than the 66 rows because rows can share a page: Other Income and
        // Other Expenses both lead to Other Items.
        QCOMPARE(files.size(), 56);
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        for (const QString& file : files) {
            QFile f(folder.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            QVERIFY2(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive), qPrintable(file));
            for (auto m = href.globalMatch(text); m.hasNext();) {
                // Links are percent-encoded while the files have plain names, so
                // "Other%20Items.html" is looked up as "Other Items.html". The whole target has to
                // name a file in the folder, so a web address or a bare section mark such as
                // "#top" would fail here.
                const QString target = QUrl::fromPercentEncoding(m.next().captured(1).toUtf8());
                QVERIFY2(folder.exists(target), qPrintable(file + QStringLiteral(" -> ") + target));
            }
        }
        // A link of a page opens its target here.
        select(w, QStringLiteral("Sorting and Finding"));
        // The signal stands in for a click on the link. The relative address is resolved against
        // the page shown, which is why a row is selected first.
        Q_EMIT w->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("Finding.html")));
        QCOMPARE(w->pageAddress().toString(), builtInHelpBase() + QStringLiteral("Finding.html"));
        QVERIFY(w->HTMLViewer1->toPlainText().contains(QStringLiteral("Find Again")));
        keepPicture(w, QStringLiteral("help-built-in"));
    }

    void opensWithTheTopicsAndInstructions() {
        HelpWindow* w = openHelp();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Kestol Help"));
        QCOMPARE(rowTexts(w->ListBox1),
                 (QStringList{"Personalizing Kestol", "Creating Accounts", "Entering Transactions",
                              "Bank Reconcilement", "Invoices & Receivables", "Purchases & Payables",
                              "General Form Entry", "Payroll Accounting", "Sorting and Finding",
                              "Reports and Printing"}));
        // The triangle has to be forced by the indicator policy, since a topic's subtopics are
        // listed as rows beside it and not as its children.
        for (int r = 0; r < 10; ++r) {
            QTreeWidgetItem* item = w->ListBox1->topLevelItem(r);
            QCOMPARE(item->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
            QVERIFY(!item->isExpanded());
        }
        QCOMPARE(w->EditField1->toPlainText(),
                 QStringLiteral("*  Click triangles to view subtopics.\n\n"
                                "*  Click subtopics to learn more about them.\n\n"));
        QVERIFY(!w->HTMLViewer1->isVisible());
        // Nothing is loading: the window does not say it waits for a server.
        QVERIFY(!w->Label1->isVisible());
        // The label keeps its text while hidden; whether the window is waiting is told by its
        // visibility alone.
        QCOMPARE(w->Label1->text(), QStringLiteral("Waiting for the help server..."));
        // Asked for again: the same window.
        QCOMPARE(openHelp(), w);
    }

    void expandingAndCollapsingTopics() {
        HelpWindow* w = openHelp();
        QTreeWidget* list = w->ListBox1;
        // Creating Accounts has 11 subtopics, so the 10 rows become 21. The topic stays at row 1,
        // its subtopics take rows 2 to 12, and Entering Transactions moves from row 2 to row 13.
        helpRow(list, QStringLiteral("Creating Accounts"))->setExpanded(true);
        QStringList rows = rowTexts(list);
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.at(2), QStringLiteral("  Account Chart"));
        QCOMPARE(rows.at(12), QStringLiteral("  Other Expenses"));
        QCOMPARE(rows.at(13), QStringLiteral("Entering Transactions"));
        helpRow(list, QStringLiteral("Bank Reconcilement"))->setExpanded(true);
        // The three subtopics of Bank Reconcilement come on top of the 21 rows, as more than one
        // topic can be open at once.
        QCOMPARE(list->topLevelItemCount(), 24);
        helpRow(list, QStringLiteral("Bank Reconcilement"))->setExpanded(false);
        rows = rowTexts(list);
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.mid(2, 11).first(), QStringLiteral("  Account Chart"));
        // Invoices & Receivables is the fifth topic, at row 4 of the closed list; the 11 rows
        // still open above it make that 15, which shows that only the collapsed topic's rows went
        // away.
        QCOMPARE(rows.at(15), QStringLiteral("Invoices & Receivables"));
        // A click on the triangle of the expanded topic collapses it.
        QTreeWidgetItem* topic = helpRow(list, QStringLiteral("Creating Accounts"));
        const QRect text = list->visualItemRect(topic);
        // The item's rectangle begins to the right of its indentation, and the triangle is drawn
        // inside that indentation. Half an indentation to the left of the rectangle is therefore
        // the middle of the triangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(text.left() - list->indentation() / 2, text.center().y()));
        QVERIFY(!topic->isExpanded());
        QCOMPARE(list->topLevelItemCount(), 10);
    }

    void selectingARowLoadsItsPage_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("address");
        // Two rows with different names share one page here, so the address cannot simply be the
        // row's text.
        QTest::newRow("other income") << "Creating Accounts"
                                      << "  Other Income" << kBase + "Other%20Items.html";
        QTest::newRow("other expenses") << "Creating Accounts"
                                        << "  Other Expenses" << kBase + "Other%20Items.html";
        // An empty topic means that nothing is expanded first, as a topic row is in the list from
        // the start. The ampersand must arrive as %26 and the spaces as %20.
        QTest::newRow("a topic row") << ""
                                     << "Invoices & Receivables"
                                     << kBase + "Invoices%20%26%20Receivables.html";
        QTest::newRow("price list of purchases") << "Purchases & Payables"
                                                 << "  Price List" << kBase + "Price%20List.html";
    }
    void selectingARowLoadsItsPage() {
        QFETCH(QString, topic);
        QFETCH(QString, row);
        QFETCH(QString, address);
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        if (!topic.isEmpty()) helpRow(w->ListBox1, topic)->setExpanded(true);
        select(w, row);
        // Choosing a row asks for its page exactly once. The address is compared fully encoded,
        // because the default text form of a QUrl may show spaces decoded.
        QCOMPARE(fetch.urls.size(), 1);
        QCOMPARE(fetch.urls.first().toString(QUrl::FullyEncoded), address);
        // Until the answer comes, the viewer and the waiting label are both visible; the answer
        // hides the label only.
        QVERIFY(w->HTMLViewer1->isVisible());
        QVERIFY(w->Label1->isVisible());
        fetch.answer("<html><body><h1>Help page</h1><p>How to do it.</p></body></html>");
        QVERIFY(!w->Label1->isVisible());
        QVERIFY(w->HTMLViewer1->toPlainText().contains(QStringLiteral("How to do it.")));
        keepPicture(w, QStringLiteral("help-page-%1").arg(QTest::currentDataTag()));
    }

    void aPageThatDoesNotLoadSaysSo() {
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        select(w, QStringLiteral("Sorting and Finding"));
        // An empty page with an error text is how a fetch reports failure. The viewer must then
        // show both the general message and the reason it was given.
        fetch.answer({}, QStringLiteral("Could not resolve host"));
        QVERIFY(!w->Label1->isVisible());
        const QString shown = w->HTMLViewer1->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("The help page could not be loaded.")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("Could not resolve host")));
        keepPicture(w, QStringLiteral("help-failed"));
    }

    void anOvertakenPageIsDropped() {
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        select(w, QStringLiteral("Sorting and Finding"));
        select(w, QStringLiteral("Payroll Accounting"));
        // This answers the page chosen first, which the second choice has overtaken. The label
        // must stay, since the page now wanted is still on its way.
        fetch.answer("<p>Sorting page</p>");
        QVERIFY(w->Label1->isVisible());
        fetch.answer("<p>Payroll page</p>");
        QCOMPARE(w->HTMLViewer1->toPlainText().trimmed(), QStringLiteral("Payroll page"));
        // The address follows the last row chosen, so it has to match the page shown and not the
        // answer that was dropped.
        QCOMPARE(w->pageAddress().toString(QUrl::FullyEncoded), kBase + "Payroll%20Accounting.html");
    }

    void anHttpBaseIsRefused() {
        App::instance()->helpBase = QStringLiteral("http://help.example/kestol/");
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        select(w, QStringLiteral("Sorting and Finding"));
        // The base is turned down before any request goes out, so there is no answer to wait for
        // and the viewer shows the reason at once.
        QVERIFY(fetch.urls.isEmpty());
        QVERIFY(!w->Label1->isVisible());
        QVERIFY(w->HTMLViewer1->toPlainText().contains(QStringLiteral("not a secure web address")));
    }

    void linksOutsideTheHelpFolderOpenInTheBrowser() {
        PageFetchStub fetch;
        UrlRecorder browser;
        HelpWindow* w = openHelp();
        select(w, QStringLiteral("Sorting and Finding"));
        fetch.answer("<p><a href=\"Finding.html\">Finding</a></p>");
        Q_EMIT w->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("Finding.html")));
        // The row's page is request 0 and the followed link request 1. value() gives an empty
        // address when there is no second request, so the comparison fails instead of reading past
        // the end.
        QCOMPARE(fetch.urls.value(1).toString(), kBase + "Finding.html");
        Q_EMIT w->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("https://elsewhere.example/page.html")));
        Q_EMIT w->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("../private/secret.html")));
        Q_EMIT w->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        // None of the last three links is fetched as a help page. The two https addresses go to
        // the browser, resolved in full, and the file address goes to neither.
        QCOMPARE(fetch.urls.size(), 2);
        QCOMPARE(browser.urls,
                 (QList<QUrl>{QUrl(QStringLiteral("https://elsewhere.example/page.html")),
                              QUrl(QStringLiteral("https://help.example/private/secret.html"))}));
    }

    // A link followed to another page selects that page's row in the list: the row in
    // the list as it stands, else the first topic's that holds it, expanded; the page is
    // fetched once.
    void aFollowedLinkSelectsItsPagesRow_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("row");
        QTest::newRow("a subtopic of the topic shown")
            << "Sorting and Finding"
            << "Finding.html" << subtopicRowText(QStringLiteral("Finding"));
        QTest::newRow("a topic") << "  Finding"
                                 << "Payroll%20Accounting.html"
                                 << "Payroll Accounting";
        QTest::newRow("a subtopic of another topic")
            << "Sorting and Finding"
            << "Payroll%20Preferences.html" << subtopicRowText(QStringLiteral("Payroll Preferences"));
        QTest::newRow("a section of the page shown") << "Sorting and Finding"
                                                     << "#top"
                                                     << "Sorting and Finding";
    }
    void aFollowedLinkSelectsItsPagesRow() {
        QFETCH(QString, from);
        QFETCH(QString, link);
        QFETCH(QString, row);
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        // Opened first because one data row starts from the subtopic "  Finding", which has no row
        // while its topic is closed. The Payroll Preferences case relies on the link opening its
        // topic by itself.
        helpRow(w->ListBox1, QStringLiteral("Sorting and Finding"))->setExpanded(true);
        select(w, from);
        // Counts the request made by choosing the starting row, so that the comparison at the end
        // measures the link alone.
        const qsizetype before = fetch.urls.size();
        Q_EMIT w->HTMLViewer1->anchorClicked(QUrl(link));
        const QList<QTreeWidgetItem*> selected = w->ListBox1->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(0), row);
        QCOMPARE(w->ListBox1->currentItem(), selected.first());
        // Following a link also selects a row, and selecting a row normally loads its page; one
        // request and not two shows that the page is not loaded twice. A link to a section of the
        // page shown needs no request.
        QCOMPARE(fetch.urls.size(), before + (link.startsWith(u'#') ? 0 : 1));
    }

    void collapsingBringsTheInstructionsBack() {
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        helpRow(w->ListBox1, QStringLiteral("Creating Accounts"))->setExpanded(true);
        helpRow(w->ListBox1, QStringLiteral("Bank Reconcilement"))->setExpanded(true);
        select(w, QStringLiteral("  Asset Accounts"));
        fetch.answer("<p>Assets</p>");
        QVERIFY(w->HTMLViewer1->isVisible());
        // Clearing the selection keeps the page.
        w->ListBox1->clearSelection();
        QVERIFY(w->HTMLViewer1->isVisible());
        // Collapsing a topic takes the page away and brings the instructions back. The rows of
        // Creating Accounts remain, so Liability Accounts can still be chosen afterwards and shows
        // the viewer again.
        helpRow(w->ListBox1, QStringLiteral("Bank Reconcilement"))->setExpanded(false);
        QVERIFY(!w->HTMLViewer1->isVisible());
        QCOMPARE(w->EditField1->font().pointSize(), 11);
        QVERIFY(w->EditField1->toPlainText().startsWith(QStringLiteral("*  Click triangles")));
        select(w, QStringLiteral("  Liability Accounts"));
        QVERIFY(w->HTMLViewer1->isVisible());
    }

    void listFollowsTheWindowHeight_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default, smallest window") << 0 << QSize(400, 400);
        QTest::newRow("default, first size") << 0 << QSize(415, 475);
        QTest::newRow("largest, smallest window") << 16 << QSize(400, 400);
        QTest::newRow("largest, tall window") << 16 << QSize(600, 700);
    }
    void listFollowsTheWindowHeight() {
        QFETCH(int, points);
        QFETCH(QSize, size);
        // Set before the window opens, so that the window is built with this text size in force.
        ScreenTextSize text(points);
        PageFetchStub fetch;
        HelpWindow* w = openHelp();
        for (const QString& topic :
             {QStringLiteral("Creating Accounts"), QStringLiteral("Reports and Printing")})
            helpRow(w->ListBox1, topic)->setExpanded(true);
        select(w, QStringLiteral("  Operating Expenses"));
        w->resize(size);
        // Geometry is read only once the window is on screen and pending events have run; before
        // that the resize may not have reached the widgets inside.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        keepPicture(w, QStringLiteral("help-%1-%2x%3").arg(points).arg(size.width()).arg(size.height()));
        const QRect inside = w->content()->rect();
        QVERIFY(inside.contains(w->ListBox1->geometry()));
        QVERIFY(inside.contains(w->HTMLViewer1->geometry()));
        // No page is answered in this test, so the window is still waiting and the label holds the
        // bottom edge.
        QCOMPARE(w->Label1->geometry().bottom(), inside.bottom());
        // The list's scroll bar ends inside the window, above the waiting label.
        const QScrollBar* bar = w->ListBox1->verticalScrollBar();
        // The scroll bar's position is relative to its own parent, so its corner is mapped to the
        // content widget before the two rectangles are compared.
        QVERIFY(inside.contains(QRect(bar->mapTo(w->content(), QPoint(0, 0)), bar->size())));
        // QRect's bottom is the last pixel row inside, so widgets that just touch differ by one.
        // The check allows a small overlap: with the label's top at 380, the list may end at 381
        // at the latest.
        QVERIFY(w->ListBox1->geometry().bottom() <= w->Label1->geometry().top() + 1);
        QCOMPARE(cutTexts(w->content()).join(u','), QString());
        // Every topic and subtopic shows whole.
        const QFontMetrics fm = w->ListBox1->fontMetrics();
        for (int r = 0; r < w->ListBox1->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = w->ListBox1->topLevelItem(r);
            // The row's left edge already includes the indentation; adding the text's width and 4
            // pixels to spare must still stay within the viewport, or the end of the name would be
            // cut.
            QVERIFY2(w->ListBox1->visualItemRect(item).left() + fm.horizontalAdvance(item->text(0)) + 4 <=
                         w->ListBox1->viewport()->width(),
                     qPrintable(item->text(0)));
        }
    }

    // A page's lines break between words, never inside one, in the window's first size at
    // the default and the largest text size: the words that would be cut, per page.
    void noPageBreaksAWord_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("largest") << 16;
    }
    void noPageBreaksAWord() {
        QFETCH(int, points);
        ScreenTextSize text(points);
        PageFetchStub fetch;
        HelpWindow* w = openBuiltInHelp();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList broken;
        const int pages = showEveryPage(w, [&](const QString& row) {
            spin();
            QTextDocument* page = w->HTMLViewer1->document();
            // The size itself is not used. Asking for it finishes the layout, so that the blocks
            // further down have their lines before these are counted.
            page->documentLayout()->documentSize();
            for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
                // A line of an example file may break inside its figures: it goes on
                // indented under its start (exampleFileLinesStandApart).
                if (block.blockFormat().textIndent() < 0) continue;
                const QTextLayout* layout = block.layout();
                const QString line = block.text();
                // Starts at the second line, since a block's first line follows no break within
                // it.
                for (int l = 1; layout && l < layout->lineCount(); ++l) {
                    const int at = layout->lineAt(l).textStart();
                    // A break is inside a word when a letter or digit stands on both sides of it.
                    // "acco" followed by "unts" is reported, while a break after a space or a
                    // hyphen is not.
                    if (at > 0 && at < line.size() && line.at(at - 1).isLetterOrNumber() &&
                        line.at(at).isLetterOrNumber())
                        broken.append(row.trimmed() + QStringLiteral(": ") + line.mid(at - 6, 12));
                }
            }
        });
        QCOMPARE(pages, 66);
        QCOMPARE(broken.join(u"; "), QString());
        // The longest title word shows whole without scrolling sideways.
        for (const HelpTopic& topic : helpTopics())
            helpRow(w->ListBox1, topic.title)->setExpanded(true);
        // Subtopics have rows only while their topic is open, and this one is chosen by name
        // alone, hence all topics are opened before it.
        select(w, subtopicRowText(QStringLiteral("Reconcilement Report")));
        spin();
        keepPicture(w, QStringLiteral("help-words-%1").arg(points));
        QVERIFY(!w->HTMLViewer1->horizontalScrollBar()->isVisible());
    }

    // Every page reads whole at the window's width, its example files wrapped rather than
    // cut at the right edge: no page scrolls sideways.
    void noPageScrollsSideways_data() { noPageBreaksAWord_data(); }
    void noPageScrollsSideways() {
        QFETCH(int, points);
        ScreenTextSize text(points);
        PageFetchStub fetch;
        HelpWindow* w = openBuiltInHelp();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList wide;
        bool settles = true;
        showEveryPage(w, [&](const QString& row) {
            // After one page whose layout never settles, the remaining pages are passed over, so
            // the test does not sit through the full wait again for each of them.
            if (!settles) return;
            if (!waitFor([&] { return layoutTakenIn(w->HTMLViewer1); })) {
                settles = false;
                wide.append(row.trimmed() + QStringLiteral(" (its layout never settled)"));
                return;
            }
            // The range is tested and not the bar's visibility: a maximum above 0 means that part
            // of the page lies beyond the right edge.
            if (w->HTMLViewer1->horizontalScrollBar()->maximum() > 0) {
                wide.append(row.trimmed());
                keepPicture(w, QStringLiteral("help-wide-%1-%2").arg(row.trimmed()).arg(points));
            }
        });
        QCOMPARE(wide.join(u"; "), QString());
    }

    // An example file's lines can be told apart at every text size: each is a block of
    // its own, kept as written; a line too long for the window goes on under its start,
    // further right, and a gap stands between one line and the next.
    void exampleFileLinesStandApart_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 0;
        QTest::newRow("18 pt") << 18;
    }
    void exampleFileLinesStandApart() {
        QFETCH(int, points);
        ScreenTextSize text(points);
        PageFetchStub fetch;
        HelpWindow* w = openBuiltInHelp();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The shortest match keeps two neighbouring lines apart. The text is taken as it stands in
        // the HTML, so a line holding an entity such as &amp; would not equal the shown block,
        // which has it decoded.
        const QRegularExpression fileLine(QStringLiteral("<p class=\"fileline\">(.*?)</p>"));
        QStringList wrong;
        int lines = 0;
        showEveryPage(w, [&](const QString& row) {
            QFile source(QStringLiteral(":/help/") + helpPageName(row) + QStringLiteral(".html"));
            if (!source.open(QIODevice::ReadOnly)) return;
            const QString html = QString::fromUtf8(source.readAll());
            spin();
            QTextDocument* page = w->HTMLViewer1->document();
            page->documentLayout()->documentSize();
            QTextBlock previous;
            for (auto m = fileLine.globalMatch(html); m.hasNext();) {
                const QString expected = m.next().captured(1);
                // Counted per row shown, so a page reached from two rows would add its lines
                // twice. The total at the end also catches pages whose source could not be opened.
                ++lines;
                // The search goes on from the line found last, so two equal lines in a file are
                // matched to two blocks in turn. When a line is missing, the last one found stays
                // the starting point.
                QTextBlock block = previous.isValid() ? previous.next() : page->begin();
                while (block.isValid() && block.text() != expected)
                    block = block.next();
                if (!block.isValid()) {
                    wrong << row.trimmed() + QStringLiteral(": no line ") + expected;
                    continue;
                }
                const QTextLayout* layout = block.layout();
                for (int l = 1; l < layout->lineCount(); ++l)
                    if (layout->lineAt(l).x() <= layout->lineAt(0).x())
                        wrong << row.trimmed() + QStringLiteral(": goes on at its start: ") + expected;
                // The line before ends at its top plus its height. One at 100 with a height of 15
                // ends at 115, so a block starting at 115 is reported and one starting at 116
                // passes.
                if (previous.isValid() &&
                    previous.layout()->position().y() + previous.layout()->boundingRect().height() >=
                        layout->position().y())
                    wrong << row.trimmed() + QStringLiteral(": runs into the line before: ") + expected;
                // Only the page's first file line is scrolled into view and pictured, with 40
                // pixels of the text above it.
                if (!previous.isValid()) {
                    w->HTMLViewer1->verticalScrollBar()->setValue(int(layout->position().y()) - 40);
                    spin();
                    keepPicture(w, QStringLiteral("help-example-%1-%2").arg(helpPageName(row)).arg(points));
                }
                previous = block;
            }
        });
        // The tax tables file's 22 lines and the import page's two files of two lines.
        QCOMPARE(lines, 26);
        QCOMPARE(wrong.join(u"; "), QString());
    }

    void theProgramsFetchTakesOnlySecureAddresses() {
        // The fetch the program itself uses, without the test's stand-in.
        Platform::setPageFetcher({});
        QObject context;
        QString error;
        bool answered = false;
        Platform::fetchPage(QUrl(QStringLiteral("http://help.example/kestol/Sorting.html")), &context,
                            [&](const QByteArray&, const QString& e) {
                                answered = true;
                                error = e;
                            });
        // The answer comes from the event loop, never inside the call.
        QVERIFY(!answered);
        QVERIFY(waitFor([&] { return answered; }));
        QVERIFY(error.contains(QStringLiteral("https")));
        // No answer reaches a context that is gone.
        bool late = false;
        {
            // This context dies at the end of the block, before the event loop gets a turn, so an
            // answer already queued has nowhere to go and `late` must stay false.
            QObject gone;
            Platform::fetchPage(QUrl(QStringLiteral("ftp://help.example/")), &gone,
                                [&](const QByteArray&, const QString&) { late = true; });
        }
        spin(10);
        QVERIFY(!late);
        Platform::setPageFetcher(
            [](const QUrl&, const Platform::PageDone& done) { done({}, QStringLiteral("offline")); });
    }

    void fileCloseClosesOnlyTheHelp() {
        HelpWindow* w = openHelp();
        QVERIFY(w->handleMenu(QStringLiteral("FileClose")));
        QVERIFY(!HelpWindow::isOpen());
        // The window opened after the close starts afresh: the ten topics closed and no page
        // shown.
        HelpWindow* again = openHelp();
        QCOMPARE(again->ListBox1->topLevelItemCount(), 10);
        QVERIFY(!again->HTMLViewer1->isVisible());
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included
// beneath; without it Q_OBJECT leaves undefined symbols at link time.
KESTOL_TEST(HelpWindowTest)
#include "HelpWindowTest.moc"
