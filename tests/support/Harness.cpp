/*
 * Sets up the surroundings a test runs in, drives windows as a user would and reads back what was
 * printed. Answers to modal dialogs wait in one shared queue that a timer works off from inside
 * the dialog's own event loop, so an answer must be queued before the call that opens the dialog.
 * The stubs and the print target put themselves into Platform when built and take themselves out
 * when destroyed, so they must live as long as the code that uses them. The PDF checks read the
 * file anew at each call, most through pdftotext, and report a failure at the caller's line.
 */
#include "support/Harness.h"

#include "app/App.h"
#include "app/Platform.h"
#include "openers/AppCommands.h"
#include "ui/dialogs/Calendar.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <sys/stat.h>

// ----------------------------------------------------------------- temporary data

TempAppData::TempAppData() {
    Platform::setAppDataRoot(m_dir.path());
}

TempAppData::~TempAppData() {
    // The last book is kept aside, into this folder: it is written before the folder goes.
    if (App* app = App::instance()) app->lastBookKept();
    // The root is emptied last, while the folder still stands: m_dir, a member, is destroyed after
    // this body.
    Platform::setAppDataRoot(QString());
}

QProcessEnvironment helperEnvironment(QProcessEnvironment base) {
    // One folder serves the whole test process and goes at its end, with whatever a killed helper
    // left in it.
    static const QTemporaryDir folder;
    // A QProcess that was given no environment reports an empty one; TMPDIR added to that would be
    // the helper's only variable, without even a PATH.
    if (base.isEmpty()) base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("TMPDIR"), folder.path());
    return base;
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky:
// rw-r--r-- gives 0644. A path that cannot be read gives -1, which no mode equals.
int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// umask sets the new mask and returns the old one in a single call. The mask belongs to the whole
// process, so files made by other threads are affected as well.
UmaskScope::UmaskScope(int mask) : m_previous(int(::umask(mode_t(mask)))) {}

UmaskScope::~UmaskScope() {
    ::umask(mode_t(m_previous));
}

// ----------------------------------------------------------------- modal dialogs

namespace {
// Hands each modal dialog that comes up the next waiting action, first in, first out. lastActed
// remembers the dialog served last, so that one dialog does not use up two actions.
struct ModalQueue : QObject {
    QList<std::function<void(QWidget*)>> actions;
    QPointer<QWidget> lastActed;
    QTimer timer;

    ModalQueue() {
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // Once hidden or closed, the dialog is forgotten: the same object shown again counts as a
        // new dialog and gets the next action.
        if (o == lastActed && (e->type() == QEvent::Hide || e->type() == QEvent::Close)) lastActed = nullptr;
        return false;
    }

    void poll() {
        // The timer runs only while actions wait; whenModal starts it again.
        if (actions.isEmpty()) {
            timer.stop();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        // A dialog may stay up after its action, for example behind a refused entry. Without the
        // last test the next poll, 5 ms later, would spend on it the action meant for the dialog
        // that follows.
        if (!w || !w->isVisible() || w == lastActed) return;
        // The action leaves the queue before it runs, so pendingModalActions no longer counts it,
        // and whatever it queues itself lines up behind those already waiting.
        auto action = actions.takeFirst();
        if (lastActed) lastActed->removeEventFilter(this);
        lastActed = w;
        // The filter goes on before the action, which often closes the dialog: the Hide event must
        // be seen to clear lastActed.
        w->installEventFilter(this);
        action(w);
    }
};

ModalQueue& queue() {
    // Made at first use, and not destroyed at exit, so its timer is not torn down among the static
    // objects after the application has gone.
    static ModalQueue* q = new ModalQueue;
    return *q;
}
} // namespace

void whenModal(std::function<void(QWidget*)> action) {
    queue().actions.append(std::move(action));
    if (!queue().timer.isActive()) queue().timer.start();
}

int pendingModalActions() {
    return int(queue().actions.size());
}

// Forgetting lastActed as well lets a dialog that is still up take the next action queued. The
// timer is left to stop itself at its next poll.
void clearModalActions() {
    queue().actions.clear();
    queue().lastActed = nullptr;
}

// The parent itself is tried first, then its descendants at any depth. A miss gives a warning and
// null but does not fail the test by itself.
QWidget* child(QWidget* parent, const QString& name) {
    if (!parent) {
        qWarning("child(%s): no parent window", qPrintable(name));
        return nullptr;
    }
    if (parent->objectName() == name) return parent;
    QWidget* w = parent->findChild<QWidget*>(name);
    if (!w) qWarning("child(%s) not found in %s", qPrintable(name), qPrintable(parent->objectName()));
    return w;
}

// The button's slots run before this returns, so a button that opens a modal dialog holds the
// caller here until the dialog ends. A disabled button does not act, as under a user's click.
void click(QWidget* parent, const QString& buttonName) {
    if (auto* b = childAs<QAbstractButton>(parent, buttonName)) b->click();
}

// A failed QVERIFY marks the test failed and leaves this function only; the caller goes on, and
// has to look at the test's state if it must stop. The field's window must be active, or the field
// cannot take the focus.
void typeAndReachOk(QWidget* field, const QString& typed, ReachOk how, QWidget* elsewhere, QWidget* ok) {
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->hasFocus());
    // Only a line edit is emptied; in another widget the keys act on what it already holds.
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->clear();
    QTest::keyClicks(field, typed);
    switch (how) {
    case ReachOk::ByReturn:
        QTest::keyClick(field, Qt::Key_Return);
        // Return is itself the way to OK, so no click follows; a second press could reach a dialog
        // that has already closed.
        return;
    case ReachOk::ByTab:
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        break;
    case ReachOk::ByClickElsewhere:
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QVERIFY(!field->hasFocus());
        break;
    // The focus is still in the field when OK is clicked below, so leaving the field and pressing
    // OK happen in one step.
    case ReachOk::ByClickOnOk:
        break;
    }
    QTest::mouseClick(ok, Qt::LeftButton);
}

QList<std::pair<QString, ReachOk>> waysToReachOk() {
    return {{QStringLiteral("Tab, then OK clicked"), ReachOk::ByTab},
            {QStringLiteral("a click elsewhere, then OK clicked"), ReachOk::ByClickElsewhere},
            {QStringLiteral("OK clicked from the field"), ReachOk::ByClickOnOk},
            {QStringLiteral("Return"), ReachOk::ByReturn}};
}

// setText emits textChanged but not textEdited, so code that listens for a user's typing is not
// reached this way; typeAndReachOk sends real keys.
void setFieldText(QWidget* parent, const QString& fieldName, const QString& text) {
    if (auto* e = childAs<QLineEdit>(parent, fieldName)) e->setText(text);
}

QString labelText(QWidget* parent, const QString& labelName) {
    if (auto* l = childAs<QLabel>(parent, labelName)) return l->text();
    return QString();
}

void answerNext(const QString& buttonName) {
    whenModal([buttonName](QWidget* w) { click(w, buttonName); });
}

void answerRecording(const QString& button, QStringList* lines) {
    // The lambda runs after answerRecording has returned: the button's name is copied, while
    // `lines` must live until the dialog has been answered. The texts are read before the click,
    // which may close the dialog.
    whenModal([button, lines](QWidget* w) {
        lines->append(labelText(w, QStringLiteral("StaticText1")));
        lines->append(labelText(w, QStringLiteral("StaticText2")));
        click(w, button);
    });
}

void pickCalendarDay(int day) {
    whenModal([day](QWidget* w) {
        auto* c = qobject_cast<Calendar*>(w);
        QVERIFY(c);
        const QString text = QString::number(day);
        // The 6 by 7 grid is searched row by row for a cell whose text is the number, and the
        // search ends at the first press. If no cell shows the day, nothing is pressed and the
        // dialog stays up.
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 7; ++col)
                if (c->cellText(r, col) == text) {
                    c->CalendarBox_CellPressed(r, col);
                    return;
                }
    });
}

void pressCloseBox(QWidget* window) {
    // What the window system's close box does: a close request while the window is up.
    window->close();
}

void closeNextByCloseBox() {
    whenModal([](QWidget* w) { pressCloseBox(w); });
}

void clickBox(QTableView* list, int row, int column) {
    const QModelIndex index = list->model()->index(row, column);
    QStyleOptionViewItem option = cellOption(list);
    option.rect = list->visualRect(index);
    // Without this feature the style sets no room aside for a check box, and the rectangle asked
    // for below would not be the box's. visualRect counts from the viewport, which is why the
    // click goes there and not to the list.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

void pressKey(QWidget* target, QKeyCombination key, bool repeat) {
    const Qt::Key k = key.key();
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    // Only a plain Space or Return carries text, as those keys do from a keyboard; any other key
    // arrives without it, so this cannot type letters into a field.
    const QString text = modifiers != Qt::NoModifier ? QString()
                         : k == Qt::Key_Space        ? QStringLiteral(" ")
                         : k == Qt::Key_Return       ? QStringLiteral("\r")
                                                     : QString();
    QTest::simulateEvent(target, true, k, modifiers, text, repeat);
    QTest::simulateEvent(target, false, k, modifiers, text, repeat);
}

bool asWideAsTheScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    // The frame's width is set against the screen without its panels, so a maximized window counts
    // as wide as the screen.
    return screen && window->frameGeometry().width() >= screen->availableGeometry().width();
}

void keepPicture(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("KESTOL_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

namespace {
// Hands every event already queued to its receiver, and those they queue in turn: on a busy
// machine a pass bounded by time stops early and leaves a queued step (a dialog, a deferred
// delete) for a later case to meet.
void drainEvents() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The bound ends the loop when handlers keep queuing new events without end; normally it ends
    // at the first pass that finds nothing to do.
    for (int pass = 0; pass < 1000; ++pass) {
        QCoreApplication::sendPostedEvents();
        // A plain sendPostedEvents holds back deletions asked for at the present loop level, so
        // deleteLater's events are sent by their type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents)) break;
    }
}
} // namespace

void spin(int ms) {
    QElapsedTimer t;
    t.start();
    // The body runs before the time is looked at, so spin(0) still drains the queue once.
    do {
        drainEvents();
    } while (t.elapsed() < ms);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock: one that already holds succeeds even with a
    // timeout of 0, and one that comes true in the last pass still counts.
    while (!condition()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool runProbe(QProcess& process, const QString& program, const QStringList& args, QString* out) {
    // A probe may end by a signal (the watchdog's), before its own temporary folders go.
    process.setProcessEnvironment(helperEnvironment(process.processEnvironment()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // True means only that the probe ended in time; its exit code and a crash are for the caller
    // to read from `process`. The output is handed over either way, so a probe that hangs can
    // still be looked into.
    const bool ended = process.waitForStarted() && process.waitForFinished(60000);
    *out = QString::fromUtf8(process.readAll());
    if (!ended) {
        // A killed process is waited for too, as a QProcess must not be destroyed while its
        // program runs.
        process.kill();
        process.waitForFinished();
    }
    return ended;
}

// ----------------------------------------------------------------- seams

FileChooserStub::FileChooserStub() : m_previous(Platform::fileChooser()) {
    // The lambda holds `this`, so the stub must stay where it is until its destructor gives the
    // former chooser back. Each call is recorded before it is answered, and when the prepared
    // paths run out the answer is an empty string.
    Platform::setFileChooser([this](bool save, const QString& filter, const QString& suggested) {
        filtersSeen.append(filter);
        saveSeen.append(save);
        suggestedSeen.append(suggested);
        return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
    });
}

FileChooserStub::~FileChooserStub() {
    Platform::setFileChooser(m_previous);
}

PrintDialogStub::PrintDialogStub() {
    Platform::setPrintDialogAnswer([this](QPrinter&) {
        ++shown;
        // With no answer left the dialog is accepted: a single false queued refuses the first
        // dialog and accepts the second.
        return m_answers.isEmpty() || m_answers.takeFirst();
    });
}

PrintDialogStub::~PrintDialogStub() {
    Platform::setPrintDialogAnswer({});
}

QStyleOptionViewItem cellOption(const QTableView* list) {
    QStyleOptionViewItem option;
    option.initFrom(list);
    // initFrom does not fill a view item's own font, which the delegate measures with; without
    // this line a list with a font of its own would be measured in the default one.
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    return option;
}

// Stops at the first heading or cell that needs more than its column's width and names it, as in
// "row 2, column 1: 95 > 80"; an empty string means that all fit. The columns in `names` are let
// off only when the window cannot grow any wider.
QString cutCell(const QTableView* list, const QList<int>& names) {
    const bool namesGiveWay = asWideAsTheScreen(list->window());
    const QAbstractItemModel* model = list->model();
    const QStyleOptionViewItem option = cellOption(list);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        if (namesGiveWay && names.contains(c)) continue;
        const int width = list->columnWidth(c);
        if (!list->horizontalHeader()->isHidden() && list->horizontalHeader()->sectionSizeHint(c) > width)
            return QStringLiteral("heading %1").arg(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            const int needed = list->itemDelegate()->sizeHint(option, model->index(r, c)).width();
            if (needed > width)
                return QStringLiteral("row %1, column %2: %3 > %4").arg(r).arg(c).arg(needed).arg(width);
        }
    }
    return QString();
}

PdfTarget::PdfTarget(const QString& path) : m_path(path) {
    Platform::setPrintTarget(path);
}

PdfTarget::~PdfTarget() {
    Platform::setPrintTarget(QString());
    // KESTOL_PRINT_COPIES names a folder that keeps a copy of every PDF printed, to look at.
    if (const QString keep = qEnvironmentVariable("KESTOL_PRINT_COPIES"); !keep.isEmpty()) {
        // The number runs on over all targets of the process, so two printouts with the same file
        // name give two copies, 1- and 2-.
        static int copies = 0;
        QFile::copy(m_path,
                    QStringLiteral("%1/%2-%3").arg(keep).arg(++copies).arg(QFileInfo(m_path).fileName()));
    }
}

int PdfTarget::pageCount() const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray data = f.readAll();
    // The character after "Page" must not be an s, which leaves out the "/Type /Pages" nodes of
    // the page tree. This works on the raw bytes, so the page objects must stand uncompressed in
    // the file.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(data).count(page));
}

QStringList PdfTarget::fonts() const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString data = QString::fromLatin1(f.readAll());
    // An embedded subset has six capitals and a plus before its name, which are dropped:
    // "/BaseFont /ABCDEF+Sans-Bold" gives "Sans-Bold".
    static const QRegularExpression face(
        QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/\\[\\]<>()]+)"));
    QStringList found;
    for (auto m = face.globalMatch(data); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (!found.contains(name)) found.append(name);
    }
    return found;
}

QSizeF PdfTarget::pageSize() const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    // The first MediaBox in the file speaks for every page. Its numbers are two corners in points,
    // so [0 0 612 792] gives 612 by 792.
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(f.readAll()));
    if (!m.hasMatch()) return {};
    return QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                  m.captured(4).toDouble() - m.captured(2).toDouble());
}

QList<PdfTarget::Word> PdfTarget::words(Where at) const {
    const QString xhtml = read({QStringLiteral("-bbox")}, at);
    // The pattern matches a page's opening tag or a whole word, in the order of the output; each
    // page tag moves the count on, so a word gets the number of the page it stands in, from 1.
    static const QRegularExpression item(
        QStringLiteral("<page\\b|<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<Word> found;
    int page = 0;
    for (auto m = item.globalMatch(xhtml); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        if (w.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        QString text = w.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        found.append({page,
                      QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                      text});
    }
    // An empty output means that read() has already failed the test, so only a readable printout
    // without words is reported here.
    if (found.isEmpty() && !xhtml.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("pdftotext found no word in %1").arg(m_path)), at.file_name(),
                     int(at.line()));
    return found;
}

QStringList PdfTarget::wordsOutside(const QMarginsF& margins, Where at) const {
    const QSizeF paper = pageSize();
    // A glyph box that reaches a margin by a rounding of pdftotext's is inside it.
    const QRectF inside =
        QRectF(QPointF(0, 0), paper).marginsRemoved(margins).adjusted(-0.05, -0.05, 0.05, 0.05);
    QStringList outside;
    for (const Word& w : words(at))
        if (!inside.contains(w.box))
            outside.append(QStringLiteral("page %1: %2 (%3, %4 - %5, %6)")
                               .arg(w.page)
                               .arg(w.text)
                               .arg(w.box.left())
                               .arg(w.box.top())
                               .arg(w.box.right())
                               .arg(w.box.bottom()));
    return outside;
}

QString PdfTarget::smallestWord(double* smallest, Where at) const {
    *smallest = std::numeric_limits<double>::max();
    QString found;
    // The height of a word's box stands for its text size. Of several equally small words the
    // first is named, as only a smaller one replaces it.
    for (const Word& word : words(at))
        if (word.box.height() < *smallest) {
            *smallest = word.box.height();
            found = word.text;
        }
    return QStringLiteral("%1: %2").arg(found).arg(*smallest);
}

QStringList PdfTarget::overlappingWords(Where at) const {
    const QList<Word> all = words(at);
    QStringList found;
    for (qsizetype i = 0; i < all.size(); ++i)
        for (qsizetype k = i + 1; k < all.size(); ++k) {
            const Word& a = all.at(i);
            const Word& b = all.at(k);
            if (a.page != b.page) continue;
            // Words of one line share most of their height; a hair of touching glyph
            // boxes is no overlap.
            const QRectF both = a.box.intersected(b.box);
            // Two boxes 10 high must share more than 5 of their height and more than 0.5 of width;
            // lines set close, sharing 3, are not reported.
            if (both.height() > 0.5 * std::min(a.box.height(), b.box.height()) && both.width() > 0.5)
                found.append(QStringLiteral("page %1: %2 / %3").arg(a.page).arg(a.text, b.text));
        }
    return found;
}

QStringList PdfTarget::notPrintedWhole(const QStringList& texts, const QMarginsF& margins, Where at) const {
    QStringList printed;
    for (const Word& w : words(at))
        printed.append(w.text);
    QStringList found;
    // pdftotext gives single words, so the texts are split the same way: "Balance Due:" is looked
    // for as "Balance" and "Due:", wherever they stand.
    for (const QString& word : texts.join(u' ').split(u' ', Qt::SkipEmptyParts))
        if (!printed.contains(word)) found.append(QStringLiteral("missing: ") + word);
    for (const QString& word : printed)
        if (word.contains(QStringLiteral("...")) || word.contains(QChar(0x2026)))
            found.append(QStringLiteral("cut: ") + word);
    found += wordsOutside(margins, at);
    found += overlappingWords(at);
    return found;
}

QList<int> PdfTarget::unnumberedPages(Where at) const {
    const QList<Word> all = words(at);
    QList<int> missing;
    // A page counts as numbered when the word "Page:" is directly followed by its own number at
    // the same height, to within a point. The pages are counted from the file, so one without any
    // word is listed too.
    for (int page = 1; page <= pageCount(); ++page) {
        bool numbered = false;
        for (qsizetype i = 0; i + 1 < all.size() && !numbered; ++i)
            numbered = all.at(i).page == page && all.at(i).text == u"Page:" &&
                       all.at(i + 1).text == QString::number(page) &&
                       std::abs(all.at(i + 1).box.top() - all.at(i).box.top()) < 1;
        if (!numbered) missing.append(page);
    }
    return missing;
}

QString PdfTarget::text(Where at) const {
    const QString text = read({QStringLiteral("-layout")}, at);
    // Blanks alone mean a printout that shows no text; a wholly empty string is also what read()
    // gives once it has failed the test, and is not reported again.
    if (!text.isEmpty() && text.trimmed().isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("pdftotext found no text in %1").arg(m_path)), at.file_name(),
                     int(at.line()));
    return text;
}

QString PdfTarget::read(const QStringList& options, const Where& at) const {
    const auto fail = [&at](const QString& why) {
        QTest::qFail(qPrintable(why), at.file_name(), int(at.line()));
        return QString();
    };
    const QFileInfo file(m_path);
    if (!file.exists()) return fail(QStringLiteral("no PDF was written to %1").arg(m_path));
    if (file.size() == 0) return fail(QStringLiteral("the PDF %1 is empty").arg(m_path));
    QProcess p;
    // The dash as the output file sends the text to standard output, so no second file is left
    // beside the PDF.
    p.start(QStringLiteral("pdftotext"), QStringList(options) << m_path << QStringLiteral("-"));
    if (!p.waitForStarted())
        return fail(QStringLiteral("pdftotext (poppler-utils) cannot be started to read the printout: %1")
                        .arg(p.errorString()));
    if (!p.waitForFinished(20000))
        return fail(QStringLiteral("pdftotext did not end within 20 s on %1").arg(m_path));
    // The exit code means something only after a normal exit, so a crash is asked about first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(QStringLiteral("pdftotext could not read %1 (exit code %2): %3")
                        .arg(m_path)
                        .arg(p.exitCode())
                        .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

UrlRecorder::UrlRecorder() {
    Platform::setUrlOpener([this](const QUrl& url) {
        urls.append(url);
        // `opens` is read at each call, so a test can change the answer between two links.
        return opens;
    });
}

UrlRecorder::~UrlRecorder() {
    Platform::setUrlOpener({});
}

// Every way out of the program gets a harmless answer: nothing chosen, page setup refused, no
// colour, links reported as opened. Call this before building a stub, since it replaces the
// choosers and openers then in place.
void setUpTestApp(App& app, const QString& dataRoot) {
    installAppWindows();
    app.install();
    app.quitEnabled = false;
    Platform::setAppDataRoot(dataRoot);
    Platform::setUrlOpener([](const QUrl&) { return true; });
    Platform::setFileChooser([](bool, const QString&, const QString&) { return QString(); });
    Platform::setPageSetupAnswer([](QPrinter&) { return false; });
    Platform::setColorPicker([](const QColor&, const QString&) { return std::nullopt; });
    // The answer comes at once, before the fetch call returns, so the code that asks must be ready
    // for `done` by then.
    Platform::setPageFetcher(
        [](const QUrl&, const Platform::PageDone& done) { done({}, QStringLiteral("offline")); });
}
