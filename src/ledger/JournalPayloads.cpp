/*
 * Builds the tab-joined texts that dragged rows and names carry, and recognises a payload again by
 * the tag in one fixed field. Each builder and its test share a tag constant, so a tag's field
 * number has to change in both together.
 */
#include "ledger/JournalPayloads.h"

#include "book/CheckTexts.h"
#include "book/Text.h"
#include "ui/ListBox.h"

#include <QStringList>

namespace {
const QString BankTag = QStringLiteral("fromCashJournal");
const QString PaycheckTag = QStringLiteral("fromPayJnl");
const QString NameTag = QStringLiteral("fromDescriptions");
} // namespace

QString journalRowPayload(const ListBox* list, int row) {
    QStringList fields;
    // Empty cells are appended too: leaving one out would shift the bank tag out of field 9, where
    // isBankRowPayload looks for it.
    for (int c = 0; c < 8; ++c)
        fields.append(list->cell(row, c));
    if (list->objectName() == u"Cash") fields.append(BankTag);
    return fields.join(u'\t');
}

bool isBankRowPayload(const QString& payload) {
    return field(payload, 9) == BankTag;
}

QString payrollRowPayload(const ListBox* payJnl, int row) {
    return QStringList{PaycheckTag, payJnl->cell(row, 0), payJnl->cell(row, 1), payJnl->cell(row, 2)}.join(
        u'\t');
}

bool isPaycheckPayload(const QString& payload) {
    return field(payload, 1) == PaycheckTag;
}

QString namePayload(const QString& name, const QString& account) {
    return QStringList{NameTag, name, account}.join(u'\t');
}

bool isNamePayload(const QString& payload) {
    return textEq(field(payload, 1), NameTag);
}

bool isBillPayload(const QString& payload) {
    return textEq(field(payload, 8), u"from unpaids");
}

bool mayQueueForPrinting(const QString& payload) {
    // Field 5 of a bank row's payload is its Checks amount.
    return !isBankRowPayload(payload) || isCheckAmount(field(payload, 5));
}
