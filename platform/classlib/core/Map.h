#pragma once
// CMap: a hash table from keys to values. Keys go into hash-table slots
// (HashKey(key) modulo the table size, default 17) with the newest key of a
// slot first; GetStartPosition/GetNextAssoc visit the slots in order, so the
// iteration order follows from the keys and the table size alone.
#include "classlib/core/CollectionHelpers.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/Object.h"

#include <vector>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    struct CPair
    {
        const KEY key;
        VALUE value;
    };

private:
    struct CAssoc : CPair
    {
        CAssoc* pNext;
        UINT nHashValue;
    };

public:
    // nBlockSize is accepted for compatibility; entries are allocated singly.
    explicit CMap(INT_PTR nBlockSize = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the table size of an empty map.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        if (m_nCount != 0 || hashSize == 0)
            AfxThrowInvalidArgException();
        m_table.clear();
        m_nHashTableSize = hashSize;
        if (bAllocNow)
            m_table.assign(hashSize, nullptr);
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (!pAssoc)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nHash;
        return GetAssocAt(key, nHash);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nHash;
        return GetAssocAt(key, nHash);
    }
    // The value of the key, added with a default value when missing.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nHash;
        CAssoc* pAssoc = GetAssocAt(key, nHash);
        if (!pAssoc) {
            if (m_table.empty())
                m_table.assign(m_nHashTableSize, nullptr);
            UINT nBucket = nHash % m_nHashTableSize;
            pAssoc = new CAssoc{{KEY(key), VALUE()}, m_table[nBucket], nHash};
            m_table[nBucket] = pAssoc;
            ++m_nCount;
        }
        return pAssoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_table.empty())
            return FALSE;
        UINT nHash = HashKey(key);
        for (CAssoc** ppAssoc = &m_table[nHash % m_nHashTableSize]; *ppAssoc; ppAssoc = &(*ppAssoc)->pNext) {
            if (CompareElements(&(*ppAssoc)->key, &key)) {
                CAssoc* pAssoc = *ppAssoc;
                *ppAssoc = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        for (CAssoc*& pHead : m_table) {
            while (pHead) {
                CAssoc* pNext = pHead->pNext;
                delete pHead;
                pHead = pNext;
            }
        }
        m_table.clear();
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssoc = NextAssoc(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }
    const CPair* PGetFirstAssoc() const { return FirstAssocFrom(0); }
    CPair* PGetFirstAssoc() { return FirstAssocFrom(0); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextOf(static_cast<const CAssoc*>(pAssoc)); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextOf(static_cast<const CAssoc*>(pAssoc)); }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CAssoc* pAssoc = FirstAssocFrom(0); pAssoc; pAssoc = NextOf(pAssoc)) {
                SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->key), 1);
                SerializeElements<VALUE>(ar, &pAssoc->value, 1);
            }
        } else {
            DWORD_PTR nCount = ar.ReadCount();
            ar.CheckAvailable(nCount * (MinimumSerializedSize<KEY>() + MinimumSerializedSize<VALUE>()));
            while (nCount--) {
                KEY newKey{};
                VALUE newValue{};
                SerializeElements<KEY>(ar, &newKey, 1);
                SerializeElements<VALUE>(ar, &newValue, 1);
                SetAt(newKey, newValue);
            }
        }
    }

private:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const
    {
        nHash = HashKey(key);
        if (m_table.empty())
            return nullptr;
        for (CAssoc* pAssoc = m_table[nHash % m_nHashTableSize]; pAssoc; pAssoc = pAssoc->pNext) {
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return nullptr;
    }
    CAssoc* FirstAssocFrom(size_t nBucket) const
    {
        for (; nBucket < m_table.size(); ++nBucket) {
            if (m_table[nBucket])
                return m_table[nBucket];
        }
        return nullptr;
    }
    CAssoc* NextOf(const CAssoc* pAssoc) const
    {
        if (!pAssoc)
            AfxThrowInvalidArgException();
        return pAssoc->pNext ? pAssoc->pNext : FirstAssocFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
    }
    CAssoc* NextAssoc(POSITION& rNextPosition) const
    {
        if (!rNextPosition)
            AfxThrowInvalidArgException();
        CAssoc* pAssoc = rNextPosition == BEFORE_START_POSITION ? FirstAssocFrom(0)
                                                                 : reinterpret_cast<CAssoc*>(rNextPosition);
        if (!pAssoc)
            AfxThrowInvalidArgException();
        rNextPosition = reinterpret_cast<POSITION>(NextOf(pAssoc));
        return pAssoc;
    }

    std::vector<CAssoc*> m_table;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// A map of typed pointers over one of the pointer maps.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key)
    {
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_KEY key;
        typename BASE_CLASS::BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
