#include "planner/RecurrenceRuleRegistrator.h"

#include "planner/RecurrenceBaseRule.h"

IMPLEMENT_DYNCREATE(CVaroRecurrenceRuleRegistrator, CObject)

CVaroRecurrenceRuleRegistrator& CVaroRecurrenceRuleRegistrator::Instance()
{
    static CVaroRecurrenceRuleRegistrator instance;
    return instance;
}

BOOL CVaroRecurrenceRuleRegistrator::RegisterRule(CRuntimeClass* ruleClass)
{
    if (!ruleClass || !ruleClass->IsDerivedFrom(RUNTIME_CLASS(CVaroRecurrenceBaseRule)))
        return FALSE;
    m_rules.Add(ruleClass);
    return TRUE;
}
