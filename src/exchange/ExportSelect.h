#pragma once

#include "app/Window.h"
#include "book/JournalExport.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Export Settings": the format, one journal or all journals (with the payroll journal
// or not) and the period of the rows to export. Export hides the dialog and runs the
// export, which closes it at its end; Cancel, Escape and the close box close it. File >
// Export shows the one instance, so each export after a close starts from the form.
class ExportSelect : public KDialog, public SingleInstance<ExportSelect> {
    Q_OBJECT
  public:
    ExportSelect();
    using SingleInstance<ExportSelect>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* FormatSelector = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* EditField2 = nullptr; // the SQL table
    QCheckBox* CheckBox2 = nullptr;  // space after the SQL commas
    QLabel* StaticText5 = nullptr;
    QWidget* Canvas2 = nullptr;
    QWidget* JournalRadioGrp = nullptr;
    QComboBox* EntryNames = nullptr;
    QCheckBox* CheckBox1 = nullptr; // include payroll
    QLabel* StaticText6 = nullptr;
    QWidget* Canvas3 = nullptr;
    QWidget* DurationRadioGrp = nullptr;
    QComboBox* SelectWhen = nullptr;
    QLineEdit* EditField1 = nullptr;    // the date of "On" and "After"
    QPushButton* PushButton1 = nullptr; // Cancel
    QPushButton* PushButton2 = nullptr; // Export

    // The working storage of one export: the records and the lines of the file. Each run
    // starts with both empty.
    ExportRecords exportArray;
    QStringList exportData;

    // JournalRadioGrp: 0 the journal of EntryNames, 1 "All Journals".
    int journalChoice() const;
    void setJournalChoice(int index);
    // DurationRadioGrp: 0 the period of SelectWhen, 1 "All".
    int durationChoice() const;
    void setDurationChoice(int index);
    // The settings as the controls hold them.
    ExportChoice choice() const;

    void Event_Opening();
    void EntryNames_Opening();
    void JournalRadioGrp_SelectionChanged();
    void DurationRadioGrp_SelectionChanged();
    void SelectWhen_SelectionChanged();
    void FormatSelector_SelectionChanged();
    void PushButton1_Pressed();
    void PushButton2_Pressed();

    // Exports the journals as the settings say, asks where to save and writes the file,
    // then the payroll journal when it goes along; closes the dialog at its end.
    void dataExport();
    // Exports the payroll journal as the period and format say, to a file of its own
    // ("Payroll.txt", ".csv" or ".sql"), and closes the dialog. An SQL table name that is
    // not an identifier is refused.
    void payrollExport();

  private:
    // A notice with its OK button alone; the dialog is shown again after it.
    void refuse(const QString& line1, const QString& line2 = {});
    // Asks where to save exportData under the suggested name and writes it there; false
    // when the file could not be written (which was reported).
    bool saveExportLines(const QString& suggested);

    QButtonGroup* m_journals = nullptr;
    QButtonGroup* m_durations = nullptr;
};
