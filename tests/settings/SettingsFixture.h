#pragma once

#include "app/Platform.h"
#include "support/FormChecks.h"
#include "support/Harness.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace settingstest {

// Answers the colour picker with the queued colours (nullopt = cancelled) and records
// each start colour and prompt.
class ColorPickerStub {
  public:
    ColorPickerStub();
    ~ColorPickerStub();
    void queue(std::optional<QColor> answer) { m_answers.append(answer); }
    QList<QColor> starts;
    QStringList prompts;

  private:
    QList<std::optional<QColor>> m_answers;
};

// Holds every page fetch until the test answers it.
class PageFetchStub {
  public:
    PageFetchStub();
    ~PageFetchStub();
    QList<QUrl> urls;
    // Answers the oldest fetch not yet answered.
    void answer(const QByteArray& page, const QString& error = {});
    int waiting() const { return int(m_pending.size()); }

  private:
    QList<Platform::PageDone> m_pending;
};

using ::keepPicture;

} // namespace settingstest
