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
        // An empty queue counts as cancelled.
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
    // Later fetches fail at once; those still pending are dropped uncalled.
    Platform::setPageFetcher(
        [](const QUrl&, const Platform::PageDone& done) { done({}, QStringLiteral("offline")); });
}

void PageFetchStub::answer(const QByteArray& page, const QString& error) {
    // Taken off the list before it runs, so a callback may fetch again.
    if (!m_pending.isEmpty()) m_pending.takeFirst()(page, error);
}

} // namespace settingstest
