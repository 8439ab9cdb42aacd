#include "sales/PriceSummary.h"

#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/ProductVolume.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

PriceSummary::PriceSummary() {
    setObjectName(QStringLiteral("PriceSummary"));
    setWindowTitle(QStringLiteral("Price Summary"));
    ListBox1 = new ListBox(QStringLiteral("ListBox1"),
                           {QStringLiteral("Account/Product"), QStringLiteral("Sold"), QStringLiteral("Pur"),
                            QStringLiteral("+/-")},
                           -1, this);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every cell shows whole: columns take what their text needs (a long name brings a
    // horizontal scroll bar), the last column takes what is left.
    ListBox1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListBox1->horizontalHeader()->setStretchLastSection(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Export..."), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PushButton2);
    buttons->addStretch(1);
    buttons->addWidget(PushButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    resize(360, 320);

    if (LedgerWindow* main = LedgerWindow::existing()) {
        // A size the settings do not hold keeps the system size.
        if (const int size = main->book().listTextSize(); size > 0) {
            QFont f = ListBox1->font();
            f.setPointSize(size);
            ListBox1->setFont(f);
        }
    }
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
}

void PriceSummary::volumeStats(const QString& period, bool yearToDate, bool byAccount) {
    LedgerWindow* main = LedgerWindow::instance();
    ListBox1->deleteAllRows();
    for (const QStringList& r :
         priceSummary(main->book(), volumePeriod(period, yearToDate, main->selectedYear), byAccount))
        ListBox1->addRow(r);
    Show();
}

void PriceSummary::PushButton2_Pressed() {
    const QString path =
        Platform::chooseSaveFile(this, QStringLiteral("TEXT"), QStringLiteral("Price Summary.txt"));
    if (path.isEmpty()) return;
    QStringList lines;
    for (int r = 0; r < ListBox1->rowCount(); ++r)
        lines.append(QStringList{ListBox1->cell(r, 0), ListBox1->cell(r, 1), ListBox1->cell(r, 2),
                                 ListBox1->cell(r, 3)}
                         .join(u'\t'));
    if (const QString error = writeTextLines(path, lines); !error.isEmpty())
        showNotice(QStringLiteral("The price summary could not be exported."), error);
}
