// OLE start-up: the thread's message filter and its switches.
#include <gtest/gtest.h>

#include "classlib/ole/OleInit.h"

namespace {

TEST(OleInit, RegistersAMessageFilterWhoseDialogsCanBeSwitchedOff)
{
    ASSERT_TRUE(AfxOleInit());
    COleMessageFilter* filter = AfxOleGetMessageFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->IsBusyDialogEnabled());

    filter->EnableBusyDialog(FALSE);
    filter->EnableNotRespondingDialog(FALSE);
    EXPECT_FALSE(filter->IsBusyDialogEnabled());
    EXPECT_FALSE(filter->IsNotRespondingDialogEnabled());

    // The filter is the thread's: registering another hands ours back.
    IMessageFilter* previous = nullptr;
    ASSERT_EQ(CoRegisterMessageFilter(nullptr, &previous), S_OK);
    ASSERT_NE(previous, nullptr);
    IMessageFilter* ours = nullptr;
    EXPECT_EQ(previous->QueryInterface(IID_IMessageFilter, reinterpret_cast<void**>(&ours)), S_OK);
    // With the busy prompt off, a busy server's call is given up after the
    // timeout instead of asking the user.
    EXPECT_EQ(previous->RetryRejectedCall(nullptr, 60000, SERVERCALL_RETRYLATER), static_cast<DWORD>(-1));
    EXPECT_EQ(previous->RetryRejectedCall(nullptr, 10, SERVERCALL_RETRYLATER), 0u);
    EXPECT_EQ(previous->RetryRejectedCall(nullptr, 10, SERVERCALL_REJECTED), static_cast<DWORD>(-1));
    CoRegisterMessageFilter(previous, nullptr);
    previous->Release();
    ours->Release();
    AfxOleTerm();
}

} // namespace
