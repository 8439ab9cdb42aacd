#include "documents/DocumentWindows.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace documents {

void setUpWindow(KWindow* window, const QString& name, const QString& title,
                 const std::function<void()>& buildForm, QSize design, int minimumHeight) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->installMenuBar();
    buildForm();
    placeWindow(window, design, minimumHeight);
}

void placeWindow(KWindow* window, QSize design, int minimumHeight) {
    const auto* menus = qobject_cast<const QMenuBar*>(window->menuWidget());
    const int bar = menus && !menus->isNativeMenuBar() ? menus->sizeHint().height() : 0;
    window->setMinimumSize(design.width(), minimumHeight + bar);
    window->setMaximumSize(32000, 32000);
    window->resize(design.width(), design.height() + bar);
    form::centreOverFront(window);
}

void paintWells(QWidget* content, const DocumentHeader& h, const TradeDocumentControls& f) {
    QPainter p(content);
    const bool dark = darkAppearance();
    const QColor backdrop = dark ? QColor(85, 103, 103) : QColor(178, 196, 194);
    const QColor well = dark ? QColor(105, 123, 123) : QColor(255, 255, 254);
    p.fillRect(QRect(0, 0, content->width() + 1, content->height() + 1), backdrop);
    for (QWidget* w : std::initializer_list<QWidget*>{h.DateField, f.Customer, f.JobRef, f.Discount,
                                                      f.SalesDiscount, f.SalesTaxBtn, f.Paid})
        if (!w->isHidden())
            p.fillRect(w == f.Customer ? w->geometry().adjusted(0, 2, 0, 0) : w->geometry(), well);
    QPalette pal = f.AddressField->palette();
    if (pal.color(QPalette::Base) != well) {
        pal.setColor(QPalette::Base, well);
        f.AddressField->setPalette(pal);
    }
}

void mailBoxToggled(const TradeDocumentControls& f, const JnlBox* journal) {
    if (f.CheckBox1->isChecked()) {
        f.AddressField->setEnabled(true);
        f.AddressField->setPlainText(postedAddress(journal, f.Customer->text()));
    } else {
        f.AddressField->clear();
        f.AddressField->setEnabled(false);
    }
}

QString postedAddress(const JnlBox* journal, const QString& name) {
    for (int r = journal->rowCount() - 1; r >= 0; --r) {
        if (!textEq(journal->cell(r, JnlBox::Description), name)) continue;
        const QString street = journal->cell(r, journal->streetCell());
        if (!street.isEmpty()) return street + u'\n' + journal->cell(r, journal->cityCell());
    }
    return {};
}

std::optional<double> toggleTimer(double& startSeconds, QProgressBar* wheel, QLabel* timeField,
                                  QPushButton* button) {
    const QDateTime now = QDateTime::currentDateTime();
    const double seconds = double(now.toMSecsSinceEpoch()) / 1000.0;
    if (wheel->isHidden()) {
        startSeconds = seconds;
        timeField->setText(QStringLiteral("Began: ") + QLocale().toString(now.time(), QLocale::ShortFormat));
        wheel->show();
        button->setText(QStringLiteral("Time Stop"));
        return std::nullopt;
    }
    timeField->clear();
    wheel->hide();
    button->setText(QStringLiteral("Time Start"));
    return (seconds - startSeconds) / 3600.0;
}

void countProducts(const JournalLines& added, const JournalLines& removed) {
    LedgerWindow* main = LedgerWindow::instance();
    for (const JournalLine& line : removed)
        main->deleteProduct(line.description, line.account, line.jnl);
    for (const JournalLine& line : added)
        main->aProduct(line.description, line.account, line.jnl);
}

} // namespace documents
