#include "book/Bill.h"

#include "book/DateText.h"
#include "book/ExactAmount.h"
#include "book/Text.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {
const QString PayloadTag = QStringLiteral("from unpaids");

QString ungrouped(QString amountText) {
    return amountText.remove(u',');
}

// Bills of one date: their texts, the amount by value.
int compareSameDay(const Bill& a, const Bill& b) {
    for (auto part : {&Bill::date, &Bill::description, &Bill::memo})
        if (const int c = textCompare(a.*part, b.*part)) return c;
    if (a.amount != b.amount) return a.amount < b.amount ? -1 : 1;
    for (auto part : {&Bill::account, &Bill::title, &Bill::mailing})
        if (const int c = textCompare(a.*part, b.*part)) return c;
    return 0;
}
} // namespace

QString Bill::record() const {
    return QStringList{date, description, billAmountText(amount), account, title, memo, mailing}.join(u'\t');
}

Bill Bill::fromRecord(const QString& record) {
    Bill b;
    b.date = field(record, 1);
    b.description = field(record, 2);
    b.amount = readFormattedAmount(field(record, 3));
    b.account = field(record, 4);
    b.title = field(record, 5);
    b.memo = field(record, 6);
    b.mailing = field(record, 7);
    return b;
}

QStringList Bill::cells() const {
    return {date, description, memo, billAmountText(amount), account, title, mailing};
}

Bill Bill::fromCells(const QStringList& cells) {
    Bill b;
    b.date = cells.value(0);
    b.description = cells.value(1);
    b.memo = cells.value(2);
    b.amount = readFormattedAmount(cells.value(3));
    b.account = cells.value(4);
    b.title = cells.value(5);
    b.mailing = cells.value(6);
    return b;
}

QString Bill::payload() const {
    QStringList fields = cells();
    fields[3] = ungrouped(fields[3]);
    fields.append(PayloadTag);
    return fields.join(u'\t');
}

bool Bill::isPayload(const QString& text) {
    return textEq(field(text, 8), PayloadTag);
}

Bill Bill::fromPayload(const QString& payload) {
    QStringList cells;
    for (int f = 1; f <= 7; ++f)
        cells.append(field(payload, f));
    return fromCells(cells);
}

Bill Bill::cleaned() const {
    Bill b = *this;
    for (auto part : {&Bill::date, &Bill::description, &Bill::account, &Bill::title, &Bill::memo})
        b.*part = cleanBillText(b.*part);
    b.mailing = cleanMailing(mailing);
    return b;
}

QString Bill::lack() const {
    if (!readsAsDate(date)) return QStringLiteral("Enter a valid Date for this bill.");
    if (description.trimmed().isEmpty()) return QStringLiteral("Enter whom this bill is to be paid to.");
    if (account.trimmed().isEmpty()) return QStringLiteral("Enter an Account Number for this bill.");
    if (!amount.isValid()) return QStringLiteral("The Amount is more than the book can hold.");
    if (amount <= Money()) return QStringLiteral("Enter an Amount above zero for this bill.");
    return QString();
}

QString billAmountText(Money amount) {
    return formatMask(amount, u"###,###,##0.00");
}

QString cleanBillText(const QString& text) {
    // A ";" stays: the bill record is tab-separated, and the check queue, which is
    // ";"-separated, reads the payee as the rest of its item.
    QString t = text;
    for (QChar& c : t)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return t;
}

QString cleanMailing(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    for (QString& line : lines)
        line = cleanBillText(line);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\r');
}

Bills billsFromRecords(const QStringList& unpaidbills) {
    Bills bills;
    for (qsizetype i = 1; i < unpaidbills.size(); ++i)
        if (!unpaidbills.at(i).isEmpty()) bills.append(Bill::fromRecord(unpaidbills.at(i)));
    return bills;
}

QStringList recordsFromBills(const Bills& bills) {
    QStringList records{QString()};
    for (const Bill& b : bills)
        records.append(b.record());
    return records;
}

int findBill(const Bills& bills, const Bill& bill) {
    for (int i = 0; i < bills.size(); ++i)
        if (bills.at(i) == bill) return i;
    return -1;
}

Money totalBills(const Bills& bills) {
    Money sum;
    for (const Bill& b : bills)
        sum += b.amount;
    return sum;
}

Bills sortBillsByDate(Bills bills) {
    struct Keyed {
        QDate day;
        Bill bill;
    };
    QList<Keyed> dated;
    Bills undated;
    for (Bill& b : bills) {
        const QDate day = parseDate(b.date);
        if (day.isValid())
            dated.append({day, std::move(b)});
        else
            undated.append(std::move(b));
    }
    std::stable_sort(dated.begin(), dated.end(), [](const Keyed& a, const Keyed& b) {
        if (a.day != b.day) return a.day < b.day;
        return compareSameDay(a.bill, b.bill) < 0;
    });
    Bills sorted;
    sorted.reserve(bills.size());
    for (Keyed& k : dated)
        sorted.append(std::move(k.bill));
    sorted.append(undated);
    return sorted;
}

Bills sortBillsByColumn(Bills bills, int column, bool ascending) {
    auto less = [column](const Bill& a, const Bill& b) {
        if (column == 3) return a.amount < b.amount;
        return textCompare(a.cells().value(column), b.cells().value(column)) < 0;
    };
    if (ascending)
        std::stable_sort(bills.begin(), bills.end(), less);
    else
        std::stable_sort(bills.begin(), bills.end(),
                         [&less](const Bill& a, const Bill& b) { return less(b, a); });
    return bills;
}

QString nextCheckNumber(const Journal& bank) {
    // A checkbook goes on from the last check written, read from the bottom of the list,
    // so a new checkbook may start below the old one. Only a row that pays money out is a
    // check: the cash receipts number their deposits 1, 2, 3 ..., and a deposit's number
    // would set every day's next check back to it.
    std::optional<qint64> last;
    for (int r = bank.rowCount() - 1; r >= 0 && !last; --r)
        if (const TypedRow& row = bank.typedRow(r); row.amount(Journal::Debit) > Money())
            last = referenceNumber(row.ref);
    if (!last) return QString();
    qint64 next = *last + 1;
    // A check entered late, or a reference of another kind (a deposit's among them), may
    // already carry that number: the proposal steps on past every number in use, through
    // the numbers from it up, sorted only when it is taken.
    QList<qint64> numbers;
    bool taken = false;
    for (int r = 0; r < bank.rowCount(); ++r)
        if (const std::optional<qint64> n = referenceNumber(bank.typedRow(r).ref); n && *n >= next) {
            numbers.append(*n);
            taken = taken || *n == next;
        }
    if (!taken) return QString::number(next);
    std::sort(numbers.begin(), numbers.end());
    // The largest whole number is never in use (one more would not be one), so the
    // steps end.
    for (qint64 n : numbers)
        if (n == next)
            ++next;
        else if (n > next)
            break;
    return QString::number(next);
}

JournalLine billPayment(const Bill& bill, const QDateTime& when, const QString& ref) {
    JournalLine l;
    l.date = when.date();
    l.moment = when;
    l.description = bill.description;
    l.ref = ref;
    l.account = bill.account;
    l.debit = bill.amount;
    l.jnl = QStringLiteral("Bank");
    l.title = bill.title;
    l.memo = bill.memo;
    QString mailing = bill.mailing;
    mailing.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = mailing.split(u'\n');
    l.street = mailing.isEmpty() ? QString() : lines.value(0);
    l.city = lines.value(1);
    return l;
}
