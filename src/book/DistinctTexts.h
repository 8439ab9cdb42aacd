#pragma once

#include "book/Text.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>

// Values offered while a user types, each once in the spelling met first (letter case
// ignored), empty ones left out, sorted at the end. A spelling met before is passed over
// without being folded again. The views added must stay valid until `sorted`: they point
// into the book's rows, which stand still for one look-up.
class DistinctTexts {
  public:
    void add(QStringView value) {
        if (value.isEmpty() || m_spellings.contains(value)) return;
        m_spellings.insert(value);
        const QString text = value.toString();
        const QString folded = text.toCaseFolded();
        if (m_seen.contains(folded)) return;
        m_seen.insert(folded);
        m_values.append(text);
    }
    QStringList sorted() {
        std::stable_sort(m_values.begin(), m_values.end(),
                         [](const QString& a, const QString& b) { return textLess(a, b); });
        return m_values;
    }

  private:
    QSet<QStringView> m_spellings;
    QSet<QString> m_seen;
    QStringList m_values;
};
