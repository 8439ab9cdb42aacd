#pragma once

#include <QString>
#include <functional>

// How a drop on a journal list opens that journal's entry window. Each entry window
// installs its opener here when it is built; an opener not installed yet leaves the
// drop without effect on that journal.
//
// A null `name` means the payload carried no name: the window opens blank.
struct EntryOpeners {
    // Cash: cashForm, then EntryWindow.DescriptionField = name, AccountField = account.
    std::function<void(const QString& name, const QString& account)> bankEntry;
    // General: generalForm, then GenItem.Description / Account, GenItem shown modally.
    std::function<void(const QString& name, const QString& account)> generalItem;
    // Sales: invoiceForm, then Invoice.Customer = name when there is one.
    std::function<void(const QString& name)> invoice;
    // Purchases: purchaseForm, then Purchase.Customer = name when there is one.
    std::function<void(const QString& name)> purchase;
    // Retail: receiptsForm, then InvEntry.Description / Account, StaticText3 "Amount:",
    // theWindow "Receipts", InvEntry shown modally.
    std::function<void(const QString& name, const QString& account)> receiptsItem;
    // Folios: folioForm, then Folio.Customer = name when there is one.
    std::function<void(const QString& name)> folio;
};

EntryOpeners& entryOpeners();
