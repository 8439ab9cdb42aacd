// The help pages tell what the windows do: every menu command a page names is in the
// menu bar with the key the page gives it, every button, field, list heading or
// command a workflow page names in bold is one the windows of that workflow show, a
// page that says where a figure is typed names a place the windows take it, and the
// example files the pages give are taken by the windows as the pages say.

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/Book.h"
#include "book/MonthBudget.h"
#include "book/Withholding.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalImport.h"
#include "ledger/LedgerWindow.h"
#include "payroll/EmpEntry.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "purchases/Purchase.h"
#include "purchases/Unpaids.h"
#include "reports/budget/MonthlyBudget.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"
#include "yearend/CloseYearDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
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

// The captions under which a window takes a typed figure: the heading of a list column
// with a cell open to typing, and the caption standing just before or above a field.
QSet<QString> typingPlaces(QWidget* window) {
    QSet<QString> places;
    for (auto* v : window->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* m = v->model();
        if (!m || v->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
        for (int c = 0; c < m->columnCount(); ++c)
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->flags(m->index(r, c)) & Qt::ItemIsEditable) {
                    places.insert(readAs(m->headerData(c, Qt::Horizontal).toString()));
                    break;
                }
    }
    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().trimmed().isEmpty()) continue;
        const QRect at(l->mapTo(window, QPoint()), l->size());
        for (QLineEdit* f : fields) {
            if (f->isReadOnly() || f->objectName() == u"qt_spinbox_lineedit") continue;
            const QRect field(f->mapTo(window, QPoint()), f->size());
            const bool before = field.left() - at.right() >= -2 && field.left() - at.right() <= 40 &&
                                field.top() < at.bottom() && at.top() < field.bottom();
            const bool above = field.top() - at.bottom() >= -2 && field.top() - at.bottom() <= 12 &&
                               field.left() < at.right() && at.left() < field.right();
            if (before || above) places.insert(readAs(l->text()));
        }
    }
    return places;
}

// The sentences of a page, each as written (HTML).
QStringList sentencesOf(const QString& html) {
    const QString body = html.section(QStringLiteral("<body>"), 1).section(QStringLiteral("</body>"), 0, 0);
    QStringList sentences;
    for (const QString& s : body.split(QRegularExpression(QStringLiteral("\\.\\s|</p>|</li>"))))
        if (!decoded(s).isEmpty()) sentences << s;
    return sentences;
}

QStringList boldTexts(const QString& html) {
    QStringList texts;
    const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"));
    for (auto m = bold.globalMatch(html); m.hasNext();)
        texts << readAs(decoded(m.next().captured(1)));
    return texts;
}

// The example file the page shows in its block <div class="...">, line by line: each line
// of the file is a paragraph of its own there.
QString exampleFile(const QString& html, const QString& cls) {
    const QString open = QStringLiteral("<div class=\"%1\">").arg(cls);
    const qsizetype from = html.indexOf(open);
    if (from < 0) return {};
    const qsizetype start = from + open.size();
    const QString block = html.mid(start, html.indexOf(QStringLiteral("</div>"), start) - start);
    QStringList lines;
    const QRegularExpression line(QStringLiteral("<p class=\"fileline\">(.*?)</p>"));
    for (auto m = line.globalMatch(block); m.hasNext();)
        lines << m.next().captured(1);
    return lines.join(u'\n');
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

    // A page that says a figure is typed (given, entered) names, in bold, a place where
    // the windows take it, or links to a page that does: the budgets are typed in the
    // month's budget, not in the chart, which has no field for them.
    void figuresAreTypedWhereThePagesSay_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<Windows>("windows");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("budget") << "budget" << Windows([](LedgerWindow* main) {
            main->Cash->addRow({"3/1/2026", "Landlord", "101", "6100", "900.00", "", "Bank", "Rent"});
            const Book& b = main->book();
            Monthly::instance()->showReport(monthBudget({b.Cash, b.Sales, b.General, b.Purchases, b.Retail},
                                                        *b.chart, 3, 2026, QDate(2026, 3, 31),
                                                        QStringLiteral("$ ")),
                                            QStringLiteral("Company"));
            return QList<QWidget*>{Monthly::instance()};
        }) << QStringList{"Annual", "Monthly"};
        QTest::newRow("commission rate") << "commission rate" << Windows([](LedgerWindow*) {
            return QList<QWidget*>{PayPrefsWindow::instance()};
        }) << QStringList{"Sales Commission Rate:"};
        QTest::newRow("state income tax") << "state income tax" << Windows([](LedgerWindow*) {
            return QList<QWidget*>{PayEntry::instance()};
        }) << QStringList{"State Withholding"};
    }
    void figuresAreTypedWhereThePagesSay() {
        QFETCH(QString, figure);
        QFETCH(Windows, windows);
        QFETCH(QStringList, places);
        LedgerWindow* main = LedgerWindow::instance();
        emptyBook(main);
        resetSession(main);
        QSet<QString> taken;
        for (QWidget* w : windows(main))
            taken.unite(typingPlaces(w));
        QSet<QString> named;
        for (const QString& place : places) {
            QVERIFY2(taken.contains(readAs(place)), qPrintable(place + QStringLiteral(" takes no typing")));
            named.insert(readAs(place));
        }
        auto namesAPlace = [&named](const QString& html) {
            const QStringList bold = boldTexts(html);
            return std::any_of(bold.begin(), bold.end(),
                               [&named](const QString& b) { return named.contains(b); });
        };

        const QRegularExpression typing(QStringLiteral("\\b(type|typed|give|given|enter|entered|fill)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
        QStringList wrong;
        int claims = 0;
        for (const QString& file : pages) {
            for (const QString& sentence : sentencesOf(pageHtml(file.chopped(5)))) {
                const QString text = decoded(sentence);
                if (!text.contains(figure, Qt::CaseInsensitive) || !typing.match(text).hasMatch()) continue;
                ++claims;
                bool shown = namesAPlace(sentence);
                for (auto m = link.globalMatch(sentence); !shown && m.hasNext();)
                    shown = namesAPlace(
                        pageHtml(QUrl::fromPercentEncoding(m.next().captured(1).toUtf8()).chopped(5)));
                if (!shown) wrong << file + QStringLiteral(": ") + text;
            }
        }
        QVERIFY(claims > 0);
        QCOMPARE(wrong.join(u'\n'), QString());
    }

    // The example tables file of the payroll preferences' page is a whole file: imported
    // through the Tax Tables dialog, the tables and the preferences store and work out a
    // paycheck. Single, weekly, 1,000.00: a year's pay of 52,000.00 less the single
    // deduction 8,600.00 is 43,400.00, taxed 1,200.00 plus 12 % of the 25,400.00 above
    // 18,000.00, so 4,248.00 a year and 81.69 a week; FICA 6.2 % and 1.45 % of 1,000.00
    // are 62.00 and 14.50.
    void thePayrollPagesExampleFileIsTaken() {
        LedgerWindow* main = LedgerWindow::instance();
        emptyBook(main);
        resetSession(main);
        const QString example =
            exampleFile(pageHtml(QStringLiteral("Payroll Preferences")), QStringLiteral("tables"));
        QCOMPARE(example.split(u'\n').size(), 22);
        TempAppData data;
        const QString path = data.path(QStringLiteral("tables.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(example.toUtf8() + '\n');
        f.close();

        Personnel::instance()->PayPrefs.clear();
        PayPrefsWindow* prefs = PayPrefsWindow::instance();
        Tables* tables = Tables::instance();
        FileChooserStub chooser;
        chooser.queue(path);
        tables->PushButton1_Pressed();
        tables->OKButton_Pressed();
        const QStringList& taxes = Personnel::instance()->Taxes;
        QVERIFY(TaxTables::entered(taxes));
        QCOMPARE(TaxTables::settingsProblem(taxes), QString());
        QCOMPARE(withholdingPeriod(taxes), QStringLiteral("Weekly"));

        main->PayExpAccts = QStringLiteral("701");
        main->PayAccruals = QStringLiteral("210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
        prefs->CommissionRate->setText(QStringLiteral("0"));
        prefs->SUTArate->setText(QStringLiteral("2.7"));
        prefs->SUTAbase->setText(QStringLiteral("9000"));
        prefs->OKButton_Pressed();
        QVERIFY(!PayPrefsWindow::isOpen());
        QCOMPARE(Personnel::instance()->PayPrefs,
                 QStringLiteral("1.5\t0\t6.2\t176100\t1.45\t0.6\t7000\t2.7\t9000\t\t6.2"));

        WithholdingCertificate single;
        single.status = QStringLiteral("S");
        const Withholding w =
            computeWithholding(Money::fromCents(100000), QDate(2026, 3, 6), QStringLiteral("Ann"), single,
                               Personnel::instance()->PayPrefs, taxes, {}, {});
        QCOMPARE(w.problem, QString());
        QCOMPARE(w.federal, QStringLiteral("81.69"));
        QCOMPARE(w.fica, QStringLiteral("76.50"));
    }

    // The import page's lines come in as it says: the deposit under Deposits, the check
    // under Checks, the bank at 1,250.00 less 900.00.
    void theImportPagesLinesComeInAsItSays() {
        LedgerWindow* main = LedgerWindow::instance();
        emptyBook(main);
        resetSession(main);
        const QString lines =
            exampleFile(pageHtml(QStringLiteral("Importing Files")), QStringLiteral("import"));
        QVERIFY(!lines.isEmpty());
        TempAppData data;
        const QString path = data.path(QStringLiteral("bank.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.toUtf8() + '\n');
        f.close();
        QVERIFY(importCSV(*main, path));
        JnlBox* bank = main->Cash;
        QCOMPARE(bank->rowCount(), 2);
        const int checks = 4, deposits = 5;
        QCOMPARE(bank->model()->headerData(checks, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Checks"));
        QCOMPARE(bank->model()->headerData(deposits, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Deposits"));
        QCOMPARE(bank->cell(0, 1), QStringLiteral("Acme Supply Co"));
        QCOMPARE(bank->cell(0, deposits), QStringLiteral("1250.00"));
        QCOMPARE(bank->cell(0, checks), QString());
        QCOMPARE(bank->cell(1, checks), QStringLiteral("900.00"));
        QCOMPARE(main->book().cashBalance(), Money::fromCents(35000));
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
        // The pay entry's page tells its pre-tax deduction from the employee record's.
        row("Payroll Entry", [](LedgerWindow*) {
            return QList<QWidget*>{PayEntry::instance(), EmpEntry::instance()};
        });
        row("Employee Data", [](LedgerWindow*) {
            return QList<QWidget*>{EmpEntry::instance(), PayEntry::instance()};
        });
        row("Payroll Preferences", [](LedgerWindow*) {
            return QList<QWidget*>{PayEntry::instance(), PayPrefsWindow::instance(), Tables::instance()};
        });
        row("Payroll Accounting", [](LedgerWindow*) {
            return QList<QWidget*>{PayEntry::instance(), PayPrefsWindow::instance()};
        });
        row("Monthly Budget", [](LedgerWindow*) { return QList<QWidget*>{Monthly::instance()}; });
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
