#pragma once
// A docking pane that lists the labels, or the regions and sampler loops, of
// the recording in the active recording window. The user renames an entry
// in place (F2 or a slow click), deletes the selected entries with Delete
// and jumps to an entry with a double click; each change is one undo step.
// Keys pressed in the list also reach the recording window, so that the
// transport keys keep working while the list has the focus.
#include "EngineServices.h"
#include "ViewLink.h"
#include "classlib/com/ComPtr.h"
#include "docking/DockingControlBar.h"
#include "frames/ListCtrl.h"

class CTimeString;
class CWaveView;

class CAnchorBar : public CVaroDockingControlBar, public CViewLink
{
    DECLARE_DYNAMIC(CAnchorBar)

public:
    enum { IDC_LIST = 100 };

    // Label mode lists labels; region mode lists regions and sampler loops.
    // The mode is chosen before the pane's window is created.
    explicit CAnchorBar(BOOL bLabelMode = TRUE) : m_bLabelMode(bLabelMode ? 1 : 0) {}

    BOOL IsLabelMode() const { return m_bLabelMode != 0; }
    CVaroListCtrl& GetList() { return m_list; }
    CWaveView* GetLinkedView() const { return m_pLinkedView; }

    void LinkView(CView* pView) override;
    void RefreshLink() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnRefreshDisplay(WPARAM wParam, LPARAM lParam);

private:
    void Fill();
    void FillLabels(IAudioObject* pAudio, CTimeString& time);
    void FillRegions(IAudioObject* pAudio, CTimeString& time);
    // The entry's range: a label's position twice, or a region's or loop's span.
    bool GetEntry(int nIndex, LONGLONG& nStart, LONGLONG& nEnd, CComBSTR& name);
    bool IsSamplerLoop(int nIndex);
    bool Rename(int nIndex, LPCSTR lpszName);
    void DeleteSelected();
    void JumpTo(int nIndex);
    // The linked recording's audio object, or null.
    IAudioObject* GetAudio() const;
    // The display reads the labels and regions again; it tells the
    // document, which refills the linked panes.
    void RefreshDisplay();

    CVaroListCtrl m_list;
    BYTE m_bLabelMode;
    // Escape was pressed in the name being edited. The list reports an
    // emptied name as it reports a cancelled edit, without text.
    bool m_bEditCancelled = false;
    CWaveView* m_pLinkedView = nullptr;

    DECLARE_MESSAGE_MAP()
};
