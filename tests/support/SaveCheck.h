#pragma once

#include <QString>
#include <QStringList>

// Every save a test makes, whichever way it comes (Save, Save As, the close, a password
// change, the year-end close's files, a new company), is followed by a reading of the file
// it wrote into a fresh book, held table by table and row by row against the book as the
// save began: every table of the file, the price list against what the book's item rows
// give, the password's verifier by the password it opens. The save writes only the rows
// marked changed: a change made past the marks would otherwise be saved as nothing, and
// nothing would say so. A difference fails the test that saved, naming the table and the
// row.
namespace savecheck {

// Watches every save of the process from now on; the tests' mains call it once.
void install();

// While one lives, what the check finds goes to it and not to the running test: for the
// tests of the check itself.
class Findings {
  public:
    Findings();
    ~Findings();
    Findings(const Findings&) = delete;
    Findings& operator=(const Findings&) = delete;
    const QStringList& found() const { return m_found; }
    // How many saves the check read back meanwhile.
    int checked() const { return m_checked; }

  private:
    friend void report(const QString& finding);
    friend void counted();
    QStringList m_found;
    int m_checked = 0;
    Findings* m_outer;
};

} // namespace savecheck
