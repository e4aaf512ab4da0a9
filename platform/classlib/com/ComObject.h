#pragma once
// The reference counting of our COM objects, standalone or aggregated.
//
//   class CCounter : public ComObjectRoot, public ICounter
//   {
//   public:
//       HRESULT FindInterface(REFIID iid, void** object)   // required
//       {
//           if (iid == IID_ICounter)
//               return Answer(static_cast<ICounter*>(this), object);
//           return E_NOINTERFACE;
//       }
//       HRESULT FinalConstruct();   // optional: runs once the object is counted
//       // ICounter methods only; IUnknown comes from ComObject.
//   };
//
//   ComObject<CCounter>::Create(outer, iid, object)  // a class-table creator
//   ComObject<CCounter>::CreateStandalone           // one that refuses aggregation
//
// IID_IUnknown is answered by ComObject itself. Every live object locks the
// server module (CServerModule), so DllCanUnloadNow answers S_FALSE.
#include <ole2.h>

#include <new>

void ServerModuleLock();
void ServerModuleUnlock();

class ComObjectRoot
{
public:
    ComObjectRoot(const ComObjectRoot&) = delete;
    ComObjectRoot& operator=(const ComObjectRoot&) = delete;

protected:
    ComObjectRoot() = default;
    virtual ~ComObjectRoot() = default;

    // The outer object when aggregated, else the object's own IUnknown: the
    // one to hand to inner objects this object aggregates in turn.
    IUnknown* ControllingUnknown() const { return m_controlling; }

    HRESULT FinalConstruct() { return S_OK; }

    // Hands out an interface of this object with a reference.
    HRESULT Answer(IUnknown* interfacePointer, void** object)
    {
        *object = interfacePointer;
        interfacePointer->AddRef();
        return S_OK;
    }

private:
    template <class>
    friend class ComObject;
    IUnknown* m_controlling = nullptr;
};

template <class T>
class ComObject final : public T
{
public:
    // A class-table creator: makes the object and answers iid from it. With
    // an outer unknown the caller must ask for IID_IUnknown (COM's rule for
    // aggregation) and receives the inner, non-delegating unknown.
    static HRESULT Create(IUnknown* outer, REFIID iid, void** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer && iid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        return Construct(outer, iid, object);
    }
    // The creator of a class that cannot be aggregated.
    static HRESULT CreateStandalone(IUnknown* outer, REFIID iid, void** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return outer ? CLASS_E_NOAGGREGATION : Construct(nullptr, iid, object);
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return this->ControllingUnknown()->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->ControllingUnknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return this->ControllingUnknown()->Release(); }

private:
    static HRESULT Construct(IUnknown* outer, REFIID iid, void** object)
    {
        auto* created = new (std::nothrow) ComObject(outer);
        if (!created)
            return E_OUTOFMEMORY;
        // Counted while it constructs, so that inner objects taking and
        // dropping references cannot destroy it.
        created->m_inner.AddRef();
        HRESULT result = created->FinalConstruct();
        if (SUCCEEDED(result))
            result = created->m_inner.QueryInterface(iid, object);
        created->m_inner.Release();
        return result;
    }

    class Inner : public IUnknown
    {
    public:
        explicit Inner(ComObject* owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            if (!object)
                return E_POINTER;
            *object = nullptr;
            if (iid == IID_IUnknown)
                return m_owner->Answer(this, object);
            return m_owner->FindInterface(iid, object);
        }
        STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
        STDMETHODIMP_(ULONG) Release() override
        {
            const LONG count = InterlockedDecrement(&m_count);
            if (count == 0)
                delete m_owner;
            return static_cast<ULONG>(count);
        }

    private:
        ComObject* m_owner;
        volatile LONG m_count = 0;
    };

    explicit ComObject(IUnknown* outer) : m_inner(this)
    {
        this->m_controlling = outer ? outer : &m_inner;
        ServerModuleLock();
    }
    ~ComObject() override { ServerModuleUnlock(); }

    Inner m_inner;
};
