#pragma once

#include "app/Window.h"
#include "book/CompanyRecord.h"
#include "ui/dialogs/Confirmations.h"

class LogoView;
class QLabel;
class QLineEdit;
class QPushButton;

// "Ledger Info": the company record of the open book (LedgerWindow::entityData) and its
// logo (LedgerWindow::LogoFile), which head the printed forms. OK writes the record when
// a field differs from what the window opened with; a picture file dropped on the logo
// view becomes the logo at once, whichever way the window closes.
class EntityWindow : public KDialog, public SingleInstance<EntityWindow> {
    Q_OBJECT
  public:
    EntityWindow();
    using SingleInstance<EntityWindow>::instance;

    LogoView* ImageViewer1 = nullptr;
    QLineEdit* NameField = nullptr;
    QLineEdit* AddressField = nullptr;
    QLineEdit* CityField = nullptr;
    QLineEdit* PhoneField = nullptr;
    QLineEdit* EmailField = nullptr;
    QLineEdit* WebSiteField = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    // The six fields as they stand now.
    CompanyFields fields() const;

    void ImageViewer1_DropObject(const QString& path);
    void OKButton_Pressed();
    void CancelButton_Pressed();

    void menuBarSelected(MainMenuBar& bar) override;

  private:
    void buildForm();
    void Event_Opening();
    QList<QLineEdit*> fieldList() const;
    // The fields as the window opened them: OK writes only when they changed.
    CompanyFields m_opened;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};

// Fills the main window's seam for Ledger > Info....
void installEntityWindow();
