#pragma once

#include <QString>

// Which payroll taxes a paycheck carries, from its family mark (the employee's family
// status as posted in the payroll row): a family member under 18 ("18") pays and earns
// neither FICA/Medicare nor FUTA/SUTA; one from 18 to 21 ("21") carries FICA/Medicare
// only; everyone else (no mark) carries all of them. The withholding, the monthly payroll
// entry and the payroll reports all ask here, so they never disagree.
struct FamilyTaxes {
    bool fica = true;     // social security and Medicare
    bool futaSuta = true; // federal and state unemployment
};

inline FamilyTaxes familyTaxes(const QString& mark) {
    const QString m = mark.trimmed();
    if (m == u"18") return {false, false};
    if (m == u"21") return {true, false};
    return {};
}
