#include "SettingsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace settingstest {

ColorPickerStub::ColorPickerStub() {
    Platform::setColorPicker([this](const QColor& start, const QString& prompt) -> std::optional<QColor> {
        starts.append(start);
        prompts.append(prompt);
        return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    });
}

ColorPickerStub::~ColorPickerStub() {
    Platform::setColorPicker([](const QColor&, const QString&) { return std::nullopt; });
}

PageFetchStub::PageFetchStub() {
    Platform::setPageFetcher([this](const QUrl& url, Platform::PageDone done) {
        urls.append(url);
        m_pending.append(std::move(done));
    });
}

PageFetchStub::~PageFetchStub() {
    Platform::setPageFetcher(
        [](const QUrl&, const Platform::PageDone& done) { done({}, QStringLiteral("offline")); });
}

void PageFetchStub::answer(const QByteArray& page, const QString& error) {
    if (!m_pending.isEmpty()) m_pending.takeFirst()(page, error);
}

QStringList cutTexts(QWidget* window) {
    QStringList cut;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QFontMetrics fm(l->font());
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : fm.horizontalAdvance(l->text()) <= l->width() - 2 * l->margin() &&
                                              fm.height() <= l->height();
        if (!fits) cut.append(l->objectName());
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        const int needed = box ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(b->text()) + 4;
        if (needed > b->width() || b->fontMetrics().height() > b->height()) cut.append(b->objectName());
    }
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (e->isVisibleTo(window) && e->fontMetrics().height() > e->height()) cut.append(e->objectName());
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(window) &&
            !inside.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
            cut.append(w->objectName() + QStringLiteral(" outside"));
    return cut;
}

TextSize::TextSize(int points) : m_before(QApplication::font()) {
    if (points <= 0) return;
    QFont f = m_before;
    f.setPointSize(points);
    QApplication::setFont(f);
}

TextSize::~TextSize() {
    QApplication::setFont(m_before);
}

void keepPicture(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("KESTOL_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace settingstest
