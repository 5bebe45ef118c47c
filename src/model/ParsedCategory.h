// Quorble - a category of a QIF category list.
#pragma once

#include <QString>

/// One category read from a QIF category list.
class TParsedCategory
{
public:
    virtual ~TParsedCategory() = default;
    QString FName;
    QString FDescription;
    QString FCategoryType = QStringLiteral("E");
    bool FTax = false;
    double FBudget = 0;
    QString FTaxSchedule;
    int FRow = 0;
};
