#pragma once

#include "app/Window.h"

class QLabel;
class QPushButton;

// The program's notices: one or two lines beside the application picture and an OK
// button that closes the window. They return nothing.
class NoticeDialog : public KDialog {
    Q_OBJECT
  public:
    QLabel* Canvas1 = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

  protected:
    struct Layout {
        int width;
        QRect ok, text1, text2;
        const char* okName;
        QString line1, line2;
        bool centred;
    };
    explicit NoticeDialog(const char* name, const Layout& layout);
    void showEvent(QShowEvent* event) override;

  private:
    // Makes each line as tall as its text needs, moving what lies below it down and
    // growing the dialog, so a long message shows whole; a word longer than a line (an
    // address) widens the dialog instead of being cut.
    void fitText();

    bool m_centred;
    int m_width;                  // as laid out
    QRect m_text1, m_text2, m_ok; // as laid out, for the shortest message
};

class FindMessage : public NoticeDialog, public SingleInstance<FindMessage> {
    Q_OBJECT
  public:
    FindMessage();
    void OKButton_Pressed();
    using SingleInstance<FindMessage>::instance;
};

class FinishedMsg : public NoticeDialog, public SingleInstance<FinishedMsg> {
    Q_OBJECT
  public:
    FinishedMsg();
    void OKButton_Pressed();
    using SingleInstance<FinishedMsg>::instance;
};

// "Nothing to report." with its fixed explanation; its OK button is Button1.
class ReportError : public NoticeDialog, public SingleInstance<ReportError> {
    Q_OBJECT
  public:
    ReportError();
    QPushButton* Button1 = nullptr;
    void Button1_Pressed();
    using SingleInstance<ReportError>::instance;
};

// Shorthands for the usual uses of FindMessage.
void showNotice(const QString& line1, const QString& line2 = {});      // modal
void showNoticeLater(const QString& line1, const QString& line2 = {}); // without waiting
// A notice whose second line is an address (a web page, a mail address) shown whole and
// selectable, so the user can copy it where it could not be opened.
void showAddressNotice(const QString& line1, const QString& address); // modal
// A notice's second line on `typed`, typed where a date belongs and not reading as one:
// how to write a date.
QString notADate(const QString& typed);
// Refuses, with a notice naming it, an account no new row may be posted to
// (accountRefusal of book/AccountClass.h; `bankRow` for the bank window's item). True
// when it refused.
bool refusedAccount(const QString& account, bool bankRow = false);
