#include "classlib/files/Archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Reference tags of the object format.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// Longest class name a class reference may carry.
constexpr WORD nMaxClassName = 64;
// Strings whose length comes from the data are read in steps of this size,
// so that a false length fails at the end of the data, not in the allocator.
constexpr UINT nStringStep = 64 * 1024;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pDocument(nullptr), m_pFile(pFile), m_nMode(nMode)
{
    if (!pFile)
        AfxThrowInvalidArgException();
    m_buffer.resize(std::max(nBufSize, 128));
    m_strFileName = pFile->GetFilePath();
    m_loadArray.resize(1); // the null reference
}

CArchive::~CArchive()
{
    if (!m_pFile)
        return;
    // Storing writes what is still buffered; loading gives back what was read ahead.
    if (!(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    Abort();
}

void CArchive::ThrowArchive(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
}

void CArchive::Close()
{
    if (m_pFile)
        Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nBufPos = m_nBufEnd = 0;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        FlushBuffer();
        m_pFile->Flush();
    } else if (m_nBufEnd > m_nBufPos) {
        // Leave the file just after the last byte the archive used.
        m_pFile->Seek(-static_cast<LONGLONG>(m_nBufEnd - m_nBufPos), CFile::current);
        m_nBufPos = m_nBufEnd = 0;
    }
}

void CArchive::FlushBuffer()
{
    if (m_nBufEnd > 0)
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_nBufEnd));
    m_nBufPos = m_nBufEnd = 0;
}

void CArchive::FillBuffer()
{
    m_nBufPos = 0;
    m_nBufEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (!m_pFile)
        ThrowArchive(CArchiveException::genericException);
    BYTE* lpOut = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax) {
        if (m_nBufPos == m_nBufEnd) {
            FillBuffer();
            if (m_nBufEnd == 0)
                break;
        }
        UINT chunk = static_cast<UINT>(std::min<size_t>(nMax - nRead, m_nBufEnd - m_nBufPos));
        std::memcpy(lpOut + nRead, m_buffer.data() + m_nBufPos, chunk);
        m_nBufPos += chunk;
        nRead += chunk;
    }
    return nRead;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (!m_pFile)
        ThrowArchive(CArchiveException::genericException);
    const BYTE* lpIn = static_cast<const BYTE*>(lpBuf);
    UINT nWritten = 0;
    while (nWritten < nMax) {
        if (m_nBufEnd == m_buffer.size())
            FlushBuffer();
        UINT chunk = static_cast<UINT>(std::min<size_t>(nMax - nWritten, m_buffer.size() - m_nBufEnd));
        std::memcpy(m_buffer.data() + m_nBufEnd, lpIn + nWritten, chunk);
        m_nBufEnd += chunk;
        nWritten += chunk;
    }
}

void CArchive::CheckAvailable(ULONGLONG nBytes)
{
    CheckLoading();
    ULONGLONG buffered = m_nBufEnd - m_nBufPos;
    if (nBytes <= buffered)
        return;
    ULONGLONG remaining = 0;
    try {
        ULONGLONG length = m_pFile->GetLength();
        ULONGLONG position = m_pFile->GetPosition();
        remaining = length > position ? length - position : 0;
    } catch (CException* e) {
        // A stream without a length: the reads themselves will find its end.
        e->Delete();
        return;
    }
    if (nBytes - buffered > remaining)
        ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        if (dwCount > 0xFFFFFFFFu)
            ThrowArchive(CArchiveException::bufferFull);
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

CArchive& CArchive::operator<<(const CString& s)
{
    DWORD length = static_cast<DWORD>(s.GetLength());
    if (length < 255) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    Write(s.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    BYTE byLength;
    *this >> byLength;
    DWORD length = byLength;
    if (byLength == 0xFF) {
        WORD wLength;
        *this >> wLength;
        length = wLength;
        if (wLength == 0xFFFE)
            ThrowArchive(CArchiveException::badIndex); // a wide-character string: not our format
        if (wLength == 0xFFFF)
            *this >> length;
    }
    CheckAvailable(length);

    CString result;
    DWORD done = 0;
    while (done < length) {
        UINT chunk = std::min<DWORD>(length - done, nStringStep);
        LPSTR lpBuf = result.GetBuffer(static_cast<int>(done + chunk));
        if (Read(lpBuf + done, chunk) != chunk)
            ThrowArchive(CArchiveException::endOfFile);
        done += chunk;
        result.ReleaseBuffer(static_cast<int>(done));
    }
    s = std::move(result);
    return *this;
}

void CArchive::WriteString(LPCSTR lpsz)
{
    if (lpsz)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    char ch;
    BOOL bAny = FALSE;
    while (Read(&ch, 1) == 1) {
        bAny = TRUE;
        if (ch == '\n')
            break;
        rString += ch;
    }
    if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == '\r')
        rString.Delete(rString.GetLength() - 1);
    return bAny;
}

// Object references

void CArchive::WriteTag(DWORD dwIndex, BOOL bClass)
{
    if (dwIndex < wBigObjectTag) {
        *this << static_cast<WORD>(bClass ? (wClassTag | dwIndex) : dwIndex);
    } else {
        *this << wBigObjectTag << (bClass ? (dwBigClassTag | dwIndex) : dwIndex);
    }
}

void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (pOb && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap[pOb] = m_nMapCount++;
    } else {
        LoadedEntry entry;
        entry.pObject = const_cast<CObject*>(pOb);
        m_loadArray.push_back(entry);
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || !pClassRef->IsSerializable())
        AfxThrowNotSupportedException();
    auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        WriteTag(found->second, TRUE);
        return;
    }
    WORD nameLength = static_cast<WORD>(std::strlen(pClassRef->m_lpszClassName));
    *this << wNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << nameLength;
    Write(pClassRef->m_lpszClassName, nameLength);
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        WriteTag(found->second, FALSE);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::LoadClass(UINT* pSchema)
{
    WORD wSchema;
    WORD nameLength;
    *this >> wSchema >> nameLength;
    if (nameLength == 0 || nameLength > nMaxClassName)
        ThrowArchive(CArchiveException::badClass);
    char name[nMaxClassName + 1];
    if (Read(name, nameLength) != nameLength)
        ThrowArchive(CArchiveException::endOfFile);
    name[nameLength] = '\0';
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    if (!pClass || !pClass->IsSerializable())
        ThrowArchive(CArchiveException::badClass);
    *pSchema = wSchema;
    return pClass;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag) {
        *this >> obTag;
    } else {
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }
    if (!(obTag & dwBigClassTag)) {
        // A null or back reference to an object, not a class.
        if (!pObTag)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = LoadClass(&nSchema);
        if (m_loadArray.size() >= nMaxMapCount)
            ThrowArchive(CArchiveException::badIndex);
        LoadedEntry entry;
        entry.pClass = pClassRef;
        entry.nSchema = nSchema;
        m_loadArray.push_back(entry);
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].pClass)
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);
    // Unless the class reads other schemas itself, it must be the one saved.
    if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA) && (pClassRef->m_wSchema & 0xFFFF) != nSchema)
        ThrowArchive(CArchiveException::badSchema);
    if (pSchema)
        *pSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef) {
        if (obTag == wNullTag)
            return nullptr;
        if (obTag >= m_loadArray.size() || !m_loadArray[obTag].pObject)
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        ThrowArchive(CArchiveException::badClass);
    // Known before it loads, so that objects inside it can refer back to it.
    size_t nIndex = m_loadArray.size();
    MapObject(pOb);
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = nSchemaSave;
        m_loadArray[nIndex].pObject = nullptr;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CObject* AfxReadObjectFromArchive(CArchive& ar, const CRuntimeClass* pClass)
{
    return ar.ReadObject(pClass);
}
