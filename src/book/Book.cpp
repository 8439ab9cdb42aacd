#include "book/Book.h"

namespace {
QStringList employeeHeadings() {
    return {"Employee",   "Address",     "City",           "Phone",   "SSN",    "Exemptions", "Status",
            "HireDate",   "PayRate",     "ERcontact",      "ERphone", "Family", "AddWH",      "TwoJobs",
            "Dependents", "OtherIncome", "OtherDeductions"};
}

} // namespace

QStringList payrollHeadings() {
    return {"Date",      "Name",     "Ref",       "Acct",      "Gross",      "Federal", "FICA",
            "State",     "Benefits", "Advances",  "EIC",       "Net",        "PayEnd",  "RegHours",
            "Regular",   "OTHours",  "Overtime",  "Sales",     "Commission", "Bonus",   "Other1",
            "OtherPay1", "Other2",   "OtherPay2", "ExemptPay", "FamX"};
}

Book::Book(QObject* parent)
    : QObject(parent), Cash(new Journal(QStringLiteral("Cash"), this)),
      General(new Journal(QStringLiteral("General"), this)),
      Sales(new Journal(QStringLiteral("Sales"), this)), Retail(new Journal(QStringLiteral("Retail"), this)),
      Purchases(new Journal(QStringLiteral("Purchases"), this)),
      Folios(new Journal(QStringLiteral("Folios"), this)), PayJnl(new ListModel(payrollHeadings(), -1, this)),
      chart(new ListModel({"Acct", "Title", "Tx", "Budget"}, 2, this)),
      employees(new ListModel(employeeHeadings(), -1, this)), Taxes(TaxSlots, QString()) {}

Book::~Book() = default;

QList<Journal*> Book::journals() const {
    return {Cash, General, Sales, Retail, Purchases, Folios};
}

Journal* Book::journal(const QString& name) const {
    for (Journal* j : journals())
        if (j->name() == name) return j;
    return nullptr;
}

void Book::clear() {
    for (Journal* j : journals())
        j->clear();
    PayJnl->clear();
    chart->clear();
    employees->clear();
    clearProperties();
    setChanged(false);
}

void Book::clearProperties() {
    PayPrefs.clear();
    Taxes = QStringList(TaxSlots, QString());
    entityData.clear();
    LogoFile.clear();
    descriptionArray.clear();
    windowSettings.clear();
    PayExpAccts.clear();
    PayAccruals.clear();
    InvoiceAccts.clear();
    PurchaseAccts.clear();
    SalesTaxRates.clear();
    JobList = QStringList{QString()};
    unpaidbills = QStringList{QString()};
    checkList = QStringList{QString()};
    paycheckList = QStringList{QString()};
    queryArray = QStringList{QString()};
    checkLayout.clear();
    paycheckLayout.clear();
}

void Book::setChanged(bool changed) {
    const bool was = Changed;
    Changed = changed;
    if (was != changed) Q_EMIT changedFlag(changed);
}
