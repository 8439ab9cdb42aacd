// The help pages tell what the windows do: every menu command a page names is in the
// menu bar with the key the page gives it, and every button, field, list heading or
// command a workflow page names in bold is one the windows of that workflow show.

#include "app/App.h"
#include "app/MenuBar.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayEntry.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "yearend/CloseYearDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <functional>

namespace {

QString pageHtml(const QString& page) {
    QFile f(QStringLiteral(":/help/") + page + QStringLiteral(".html"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString decoded(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// A caption as the user reads it: no mnemonic marks, no closing colon, letter case aside.
QString readAs(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    caption = caption.simplified();
    if (caption.endsWith(u':')) caption.chop(1);
    return caption.trimmed().toLower();
}

// The menu item a path "Menu > Item > Subitem" names in the menu bar; null when the bar
// has no such visible item.
QAction* menuItem(const MainMenuBar& bar, const QString& path) {
    const QStringList parts = path.split(QStringLiteral(" > "));
    QList<QAction*> level = bar.actions();
    QAction* found = nullptr;
    for (const QString& part : parts) {
        found = nullptr;
        for (QAction* a : level)
            if (a->isVisible() && !a->isSeparator() && readAs(a->text()) == readAs(part)) found = a;
        if (!found) return nullptr;
        level = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

bool isMenuPath(const QString& bold) {
    return bold.contains(QStringLiteral(" > "));
}

// Every text a window shows the user: its title, the captions of its buttons and labels,
// tooltips, tabs, list headings, side-bar rows and the commands of its lists.
void collectCaptions(QWidget* window, QSet<QString>& captions) {
    auto add = [&](const QString& text) {
        if (!text.trimmed().isEmpty()) captions.insert(readAs(text));
    };
    add(window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        add(w->toolTip());
        // The commands of its lists; the menu bar's items are checked as menu paths.
        for (QAction* a : w->actions())
            if (!qobject_cast<QMenu*>(a->parent()) && !qobject_cast<QMenuBar*>(a->parent())) add(a->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                add(v->model()->headerData(c, Qt::Horizontal).toString());
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (int r = 0; r < tree->topLevelItemCount(); ++r)
                add(tree->topLevelItem(r)->text(0));
    }
}

// The windows a workflow page leads through, opened on the book of the main window.
using Windows = std::function<QList<QWidget*>(LedgerWindow*)>;
} // namespace
Q_DECLARE_METATYPE(Windows)
namespace {

void showJournal(LedgerWindow* main, int sideBarRow) {
    main->SideBar->setCurrentItem(main->sideBarRow(sideBarRow));
}

// The bills window, once with the main window on the bank journal (its drawer shows the
// checks) and once on the payroll journal (the paychecks).
QList<QWidget*> billsBothWays(LedgerWindow* main, QSet<QString>& captions) {
    showJournal(main, 6);
    Unpaids* bills = Unpaids::showBills();
    collectCaptions(bills, captions);
    bills->close();
    showJournal(main, 1);
    return {Unpaids::showBills()};
}

} // namespace

class HelpWorkflowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        clearModalActions();
        for (QWidget* w : App::instance()->windowList())
            if (w != LedgerWindow::existing()) {
                if (auto* g = qobject_cast<GenEntry*>(w)) g->Changed = false;
                w->close();
            }
        spin();
    }

    // Every page: a menu command it names is in the bar, and a key given beside it is the
    // item's own.
    void menuCommandsOfEveryPage() {
        MainMenuBar bar;
        const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
        QVERIFY(pages.size() > 50);
        const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>(\\s*\\((Ctrl\\+[^)]+)\\))?"));
        QStringList wrong;
        int named = 0;
        for (const QString& file : pages) {
            const QString html = pageHtml(file.chopped(5));
            for (auto m = bold.globalMatch(html); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString text = decoded(match.captured(1));
                if (!isMenuPath(text)) continue;
                ++named;
                const QAction* item = menuItem(bar, text);
                if (!item)
                    wrong << file + QStringLiteral(": no menu item ") + text;
                else if (!match.captured(3).isEmpty() && item->shortcut() != QKeySequence(match.captured(3)))
                    wrong << file + QStringLiteral(": ") + text + QStringLiteral(" is not ") +
                                 match.captured(3);
            }
        }
        QCOMPARE(wrong.join(u'\n'), QString());
        QVERIFY(named > 30);
    }

    void workflowPagesNameWhatTheWindowsShow_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Windows>("windows");
        auto row = [](const char* page, Windows windows) {
            QTest::newRow(page) << QString::fromLatin1(page) << windows;
        };
        row("Purchase Entry", [](LedgerWindow*) {
            return QList<QWidget*>{Purchase::instance(), Unpaids::showBills()};
        });
        row("Purchases & Payables", [](LedgerWindow*) { return QList<QWidget*>{Unpaids::showBills()}; });
        row("Checks", [](LedgerWindow*) { return QList<QWidget*>{EntryWindow::blankOpening()}; });
        row("Clearing Transactions", [](LedgerWindow*) { return QList<QWidget*>{}; });
        row("Bank Reconcilement", [](LedgerWindow*) { return QList<QWidget*>{}; });
        row("Editing Transactions", [](LedgerWindow* main) {
            main->Cash->addRow({"3/1/2026", "Landlord", "101", "6100", "900.00", "", "Bank", "Rent"});
            main->editTransaction(main->Cash, 0);
            return QList<QWidget*>{EntryWindow::existing()};
        });
        row("Monthly Entries", [](LedgerWindow*) {
            return QList<QWidget*>{MonthQuery::instance(), GenEntry::instance()};
        });
        row("Importing Files", [](LedgerWindow*) { return QList<QWidget*>{ImportPrefs::instance()}; });
        row("Beginning Balances", [](LedgerWindow*) { return QList<QWidget*>{CloseYearDialog::instance()}; });
        row("Payroll Entry", [](LedgerWindow*) { return QList<QWidget*>{PayEntry::instance()}; });
    }
    void workflowPagesNameWhatTheWindowsShow() {
        QFETCH(QString, page);
        QFETCH(Windows, windows);
        LedgerWindow* main = LedgerWindow::instance();
        emptyBook(main);
        resetSession(main);
        QSet<QString> captions;
        collectCaptions(main, captions);
        const QString html = pageHtml(page);
        QVERIFY2(!html.isEmpty(), qPrintable(page));
        // The bills window comes in wherever a page leads to it.
        if (html.contains(QStringLiteral("Bills &amp; Payments")))
            for (QWidget* w : billsBothWays(main, captions))
                collectCaptions(w, captions);
        for (QWidget* w : windows(main)) {
            QVERIFY(w);
            collectCaptions(w, captions);
        }
        MainMenuBar bar;

        QStringList unknown;
        const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"));
        for (auto m = bold.globalMatch(html); m.hasNext();) {
            const QString text = decoded(m.next().captured(1));
            if (isMenuPath(text) ? !menuItem(bar, text) : !captions.contains(readAs(text))) unknown << text;
        }
        QCOMPARE(unknown.join(QStringLiteral(" | ")), QString());

        // A key named for a command of the windows is that command's key: "Ctrl+B
        // (<b>Make a Bill to Pay</b>" names the command by its caption.
        QHash<QString, QKeySequence> commandKeys;
        QList<QWidget*> all = main->findChildren<QWidget*>();
        for (QWidget* w : App::instance()->windowList())
            all += w->findChildren<QWidget*>();
        for (QWidget* w : all)
            for (QAction* a : w->actions())
                if (!a->shortcut().isEmpty()) commandKeys.insert(readAs(a->text()), a->shortcut());
        const QRegularExpression keyThenCommand(QStringLiteral("(Ctrl\\+\\S)\\s*\\(<b>(.*?)</b>"));
        QStringList wrongKeys;
        for (auto m = keyThenCommand.globalMatch(html); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const QString command = readAs(decoded(match.captured(2)));
            if (commandKeys.value(command) != QKeySequence(match.captured(1)))
                wrongKeys << match.captured(1) + QStringLiteral(" ") + command;
        }
        QCOMPARE(wrongKeys.join(QStringLiteral(" | ")), QString());
    }
};

KESTOL_TEST(HelpWorkflowTest)
#include "HelpWorkflowTest.moc"
