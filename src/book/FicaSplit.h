#pragma once

#include "book/Money.h"

// The payroll journal keeps one FICA amount a paycheck: social security and Medicare
// withheld together. Every payroll report that shows the two apart (the paycheck
// listings, the employee summary, the quarter's journal) splits it here, so the same
// paychecks show the same parts in each of them.
struct FicaParts {
    Money socialSecurity;
    Money medicare;
};

// `ficaWithheld` split: Medicare is `medicareRate` percent of `medicareWages`, worked
// exactly and rounded once to the cent, and never more than the FICA withheld (nor, for
// an amount entered negative to reverse a paycheck, less), so the social security part
// left beside it keeps the sign of the FICA withheld; social security is the rest, to
// the cent.
FicaParts splitFica(Money ficaWithheld, Money medicareWages, Money medicareRate);
