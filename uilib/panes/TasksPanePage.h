#pragma once
// A page of a tasks pane: its name; the pane keeps its groups.
#include <string>

#include "classlib/core/Object.h"

class CVaroTasksPane;

class CVaroTasksPanePage : public CObject
{
    DECLARE_DYNAMIC(CVaroTasksPanePage)
public:
    CVaroTasksPanePage(const std::string& name, CVaroTasksPane* pane) : name(name), pane(pane) {}
    void Serialize(CArchive&) override {}

    std::string name;
    CVaroTasksPane* pane = nullptr;
};
