// A book from outside, or a file name, that holds markup is shown as written in every
// message the opening, the saving and the password give: the refusal of a value the opening
// cannot read, the password question and its answer, the missing file, the save question,
// the file another program changed, the read-only file, the password set. Qt takes such
// texts for rich text unless told otherwise: a heading, a picture read from a local file, a
// link that starts the browser, and a comment that hides the program's own sentence.

#include "app/App.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "storage/Database.h"
#include "support/BookBuilder.h"
#include "support/FileRows.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/HostileBook.h"
#include "support/ShownAsText.h"
#include "ui/ListBox.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// What one message showed: its name, its texts (as its labels hold them), the texts it
// showed as markup and the controls it cut.
struct Seen {
    QString name;
    QString texts;
    QStringList markup;
    QStringList cut;
};

QString labelsOf(QWidget* dialog) {
    QStringList texts;
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        texts.append(box->text() + box->informativeText());
    else
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) texts.append(l->text());
    return texts.join(u'\n');
}

// Looks at the next modal dialog, keeping what it showed in `seen`, then answers it with
// `answer` (from the loop, since the answer may bring up a message of its own).
void lookAtNext(QList<Seen>* seen, std::function<void(QWidget*)> answer, const QString& picture = {}) {
    whenModal([seen, answer, picture](QWidget* d) {
        spin();
        if (!picture.isEmpty()) keepPicture(d, picture + u'-' + QString::fromLatin1(QTest::currentDataTag()));
        seen->append({d->objectName(), labelsOf(d), markupShown(d), cutTexts(d)});
        QTimer::singleShot(0, d, [d, answer] { answer(d); });
    });
}

void pressOk(QWidget* d) {
    if (auto* box = qobject_cast<QMessageBox*>(d))
        box->button(QMessageBox::Ok)->click();
    else
        d->close();
}

void writeValue(const QString& path, const QString& sql, const QString& value) {
    Database db;
    QVERIFY(db.open(path));
    Statement s = db.prepare(sql);
    QVERIFY(s.isValid());
    s.bind(1, value);
    s.next();
    QVERIFY(!s.failed());
}

QString markedName() {
    return QStringLiteral("<h1>BIG<font color=red>Pay here first.ldg");
}

} // namespace

class MarkupMessagesTest : public QObject {
    Q_OBJECT
    TempAppData* m_data = nullptr;

    // The hostile book saved under the file name that holds markup, and opened again.
    LedgerWindow* openMarkedBook() {
        LedgerWindow* w = freshMainWindow(true);
        fillWithMarkup(w, hostileMarkup());
        const QString path = m_data->path(markedName());
        saveBookAs(w, path);
        return openBookFile(path);
    }

    // What the messages showed as markup or cut short.
    static QString failures(const QList<Seen>& seen) {
        QStringList lines;
        for (const Seen& s : seen) {
            lines += s.markup;
            for (const QString& control : s.cut)
                lines.append(s.name + QStringLiteral(" cuts ") + control);
        }
        return lines.join(u'\n');
    }

    // Each message at the default and at the largest text size.
    static void textSizes() {
        QTest::addColumn<int>("points");
        QTest::newRow("default text") << 0;
        QTest::newRow("largest text") << 18;
    }

  private Q_SLOTS:
    void init() { m_data = new TempAppData; }
    void cleanup() {
        clearModalActions();
        closeEveryWindow();
        delete m_data;
        m_data = nullptr;
    }

    // The opening refuses a value it cannot read with a message that names the value: the
    // value shows as written and the program's sentence whole.
    void theRefusalShowsTheValueAsWritten_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("points");
        const std::pair<const char*, QString> values[]{
            {"a journal's date",
             "update Cash set TransDate = ? where rowid = " + rowidOf("Cash", 1) + "|is not a date."},
            {"a journal's amount",
             "update Sales set Credit = ? where rowid = " + rowidOf("Sales", 2) + "|is not an amount."},
            {"a pay date",
             "update Payroll set TransDate = ? where rowid = " + rowidOf("Payroll", 1) + "|is not a date."},
            {"a budget", "update AccountChart set Budget = ? where rowid = " + rowidOf("AccountChart", 1) +
                             "|is not an amount."},
            {"a cleared mark",
             "update Cash set Clr = ? where rowid = " + rowidOf("Cash", 1) + "|is not true or false."}};
        for (const auto& [name, row] : values)
            for (int points : {0, 18}) {
                const QStringList f = row.split(u'|');
                QTest::addRow("%s, %s", name, points ? "largest text" : "default text")
                    << f[0] << u' ' + f[1] << points;
            }
    }
    void theRefusalShowsTheValueAsWritten() {
        QFETCH(QString, sql);
        QFETCH(QString, ending);
        QFETCH(int, points);
        const ScreenTextSize size(points);
        LedgerWindow* w = freshMainWindow(true);
        fillWithMarkup(w, QStringLiteral("Plain"));
        const QString path = m_data->path(markedName());
        saveBookAs(w, path);
        writeValue(path, sql, hostileMarkup());
        QList<Seen> seen;
        lookAtNext(&seen, pressOk, QStringLiteral("refusal"));
        openBookFile(path);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(failures(seen).isEmpty(), qPrintable(failures(seen)));
        QVERIFY2(seen[0].texts.endsWith(u'"' + hostileMarkup() + u'"' + ending), qPrintable(seen[0].texts));
    }

    // The password question names the file as it is named; a wrong password is told.
    void thePasswordQuestionNamesTheFileAsWritten_data() { textSizes(); }
    void thePasswordQuestionNamesTheFileAsWritten() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        LedgerWindow* w = openMarkedBook();
        QVERIFY(w->isVisible());
        whenModal([](QWidget* d) {
            setFieldText(d, QStringLiteral("NewPass"), QStringLiteral("Badger"));
            setFieldText(d, QStringLiteral("VerifyPass"), QStringLiteral("Badger"));
            QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("PushButton1")); });
        });
        QList<Seen> seen;
        lookAtNext(&seen, pressOk);
        PassWSet::instance()->ShowModal();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].texts,
                 u'"' + markedName() + QStringLiteral("\" was encrypted at once with the new password."));

        lookAtNext(
            &seen,
            [](QWidget* d) {
                setFieldText(d, QStringLiteral("TextField1"), QStringLiteral("Otter"));
                click(d, QStringLiteral("PushButton1"));
            },
            QStringLiteral("password-question"));
        lookAtNext(&seen, pressOk);
        openBookFile(m_data->path(markedName()));
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[1].name, QStringLiteral("PassWAsk"));
        QVERIFY2(seen[1].texts.contains(QStringLiteral("Please enter the password to access ") +
                                        markedName() + u':'),
                 qPrintable(seen[1].texts));
        QCOMPARE(seen[2].texts, QStringLiteral("Please enter the correct password."));
        QVERIFY2(failures(seen).isEmpty(), qPrintable(failures(seen)));

        // The set-password dialog names the book as it opens.
        whenModal([](QWidget* d) {
            setFieldText(d, QStringLiteral("TextField1"), QStringLiteral("Badger"));
            click(d, QStringLiteral("PushButton1"));
        });
        openBookFile(m_data->path(markedName()));
        seen.clear();
        lookAtNext(&seen, [](QWidget* d) { click(d, QStringLiteral("PushButton2")); });
        PassWSet::instance()->ShowModal();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].texts.contains(QStringLiteral("Enter a new password to secure \"") + markedName()),
                 qPrintable(seen[0].texts));
        QVERIFY2(failures(seen).isEmpty(), qPrintable(failures(seen)));
    }

    // A file that is not there is named as written.
    void aMissingFileIsNamedAsWritten_data() { textSizes(); }
    void aMissingFileIsNamedAsWritten() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        QList<Seen> seen;
        lookAtNext(&seen, [](QWidget* d) { click(d, QStringLiteral("OKButton")); });
        openBookFile(m_data->path(markedName()));
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].texts.contains(markedName() + QStringLiteral("\" cannot be opened.")),
                 qPrintable(seen[0].texts));
        QVERIFY2(failures(seen).isEmpty(), qPrintable(failures(seen)));
    }

    // The questions and messages of a save name the book as written: the save question at
    // the close, the file another program changed, the read-only file.
    void theSaveNamesTheBookAsWritten_data() { textSizes(); }
    void theSaveNamesTheBookAsWritten() {
        QFETCH(int, points);
        const ScreenTextSize size(points);
        LedgerWindow* w = openMarkedBook();
        const QString path = m_data->path(markedName());
        w->setChanged(true);
        QList<Seen> seen;
        lookAtNext(
            &seen, [](QWidget* d) { click(d, QStringLiteral("Cancel")); }, QStringLiteral("save-question"));
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].name, QStringLiteral("SaveChanges"));
        // The book's title, its name without the extension.
        const QString title = markedName().chopped(4);
        QVERIFY2(seen[0].texts.contains(u'"' + title + u'"'), qPrintable(seen[0].texts));

        writeValue(path, QStringLiteral("insert into Cash (TransDate, Description) values ('2024-05-01', ?)"),
                   QStringLiteral("From the other copy"));
        lookAtNext(&seen, [](QWidget* d) { click(d, QStringLiteral("CancelButton")); });
        w->SaveFile(w->windowTitle(), false);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].name, QStringLiteral("FileChanged"));
        QVERIFY2(seen[1].texts.contains(u'"' + title + u'"'), qPrintable(seen[1].texts));

        w = openMarkedBook();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        w->setChanged(true);
        lookAtNext(&seen, pressOk);
        w->SaveFile(w->windowTitle(), false);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(seen.size(), 3);
        QVERIFY2(seen[2].texts.contains(QStringLiteral("The file \"") + markedName() +
                                        QStringLiteral("\" is read-only.")),
                 qPrintable(seen[2].texts));
        QVERIFY2(failures(seen).isEmpty(), qPrintable(failures(seen)));
        w->setChanged(false);
    }
};

KESTOL_TEST(MarkupMessagesTest)
#include "MarkupMessagesTest.moc"
