#pragma once
// The rule classes known to the program, in registration order; one
// instance for the whole program.
#include "classlib/core/Array.h"
#include "classlib/core/Object.h"

class CVaroRecurrenceRuleRegistrator : public CObject
{
    DECLARE_DYNCREATE(CVaroRecurrenceRuleRegistrator)
public:
    static CVaroRecurrenceRuleRegistrator& Instance();

    // FALSE for nullptr and for classes that are not rule classes.
    BOOL RegisterRule(CRuntimeClass* ruleClass);
    INT_PTR GetCount() const { return m_rules.GetSize(); }
    CRuntimeClass* GetRule(INT_PTR index) const { return m_rules.GetAt(index); }

private:
    CArray<CRuntimeClass*, CRuntimeClass*> m_rules;
};
