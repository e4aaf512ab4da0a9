#pragma once
// Drives modal user interface from inside its own message loop: steps run
// one after the other as posted messages, whichever modal loop is pumping.
// Message boxes are answered and their texts recorded. One script at a time.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class UiScript
{
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // A step; it may post input for the windows, which arrives before the next step.
    UiScript& Then(std::function<void()> step);
    // Waits (pumping) until the condition holds, for at most a few seconds.
    UiScript& WaitFor(std::function<bool()> condition);
    // Posts the first step; the steps run once a message loop pumps.
    void Start();
    bool Finished() const { return m_steps.empty(); }

    // Texts of the message boxes shown so far; each was answered with OK.
    const std::vector<std::string>& MessageBoxes() const { return m_messageBoxes; }
    // Their owners, in the same order.
    const std::vector<HWND>& MessageBoxOwners() const { return m_messageBoxOwners; }
    // The window the program last gave the input focus. The display may still
    // take the focus from a test's windows afterwards, which no program can
    // prevent, so what a program did with the focus is read here.
    HWND LastFocused() const { return m_hWndLastFocused; }

    // Input helpers, all posted.
    static void Type(HWND hWndEdit, const char* text); // replaces the text
    static void Key(HWND hWnd, WPARAM virtualKey);
    static void Click(HWND hWndButton);

private:
    struct Step
    {
        std::function<void()> action;
        std::function<bool()> condition;
        int tries = 0;
    };

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CbtHook(int nCode, WPARAM wParam, LPARAM lParam);
    void RunNext();

    HWND m_hWnd = nullptr;
    HHOOK m_hHook = nullptr;
    HWND m_hWndLastFocused = nullptr;
    std::deque<Step> m_steps;
    std::vector<std::string> m_messageBoxes;
    std::vector<HWND> m_messageBoxOwners;
    static UiScript* s_current;
};
