#include "book/CompanyRecord.h"

#include "book/Invoice.h"
#include "book/Text.h"

CompanyFields splitCompanyRecord(const QString& record) {
    CompanyFields fields;
    for (int n = 1; n <= CompanyFieldCount; ++n)
        fields.at(n - 1) = field(record, n);
    return fields;
}

QString joinCompanyRecord(const CompanyFields& fields) {
    QString record;
    for (int n = 0; n < CompanyFieldCount; ++n) {
        if (n > 0) record += u'\t';
        record += cellText(fields.at(n));
    }
    return record;
}
