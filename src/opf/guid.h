#pragma once
#include <QString>
#include <QUuid>
#include <cstdint>

// Class ids and interface GUIDs of business-object classes.
//
// A persistent business-object class is known by a 16-bit class id, carried as the
// second group of its GUID {B0B0B0B0-NNNN-FFFF-FFFF-FFFFFFFFFFFF}. The class id indexes
// the data manager's registry; the GUID is what callers pass around (NewBO, GetBO,
// filters, lists).
namespace vix::opf {

using TGUID = QUuid;

// Highest class id that BOClassGUID accepts. 65534 until the business model sets it
// to its highest class id at start-up, before any class is used. Not thread-safe:
// set it once, before the data manager exists.
extern int MaxBOClassID;

// GUID of class id `classID` for 0 <= classID <= MaxBOClassID; every other value gives
// the all-FF GUID, under which no class can be registered. Never throws.
TGUID BOClassGUID(int classID);

// The class id of a class GUID: its second group when the first group is B0B0B0B0 and
// the third group is FFFF (the last eight bytes are not examined), otherwise 0xFFFF.
std::uint16_t BOClassIDOfGUID(const TGUID& guid);

// True for a GUID of the exact form {B0B0B0B0-NNNN-FFFF-FFFF-FFFFFFFFFFFF}.
bool IsStandardBOClassGUID(const TGUID& guid);

// Registry form of a GUID: braced, upper-case hexadecimal ("{B0B0B0B0-0018-FFFF-...}").
QString GUIDToString(const TGUID& guid);

// GUIDs of the framework's own interfaces ({B0BA5EB0-FFFF-FFFF-000n-FFFFFFFFFFFF});
// BOClassIDOfGUID answers 0xFFFF for them.
inline constexpr TGUID IID_IBaseBO{0xB0BA5EB0, 0xFFFF, 0xFFFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr TGUID IID_IPersistentBO{0xB0BA5EB0, 0xFFFF, 0xFFFF, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr TGUID IID_INamedBO{0xB0BA5EB0, 0xFFFF, 0xFFFF, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr TGUID IID_INamedExBO{0xB0BA5EB0, 0xFFFF, 0xFFFF, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Mix-ins that business-object classes declare beside their base class.
inline constexpr TGUID IID_IStreamable{0x9D2CAFDC, 0x31D8, 0x4F09, 0x98, 0x8E, 0xB9, 0xC7, 0x74, 0x17, 0x6A, 0x5F};
inline constexpr TGUID IID_IOwnerBO{0x8B5AA09D, 0x8507, 0x4CB6, 0x8C, 0x90, 0xB1, 0x41, 0x6C, 0x85, 0x0E, 0x90};
inline constexpr TGUID IID_IOwnedBO{0x730FA18A, 0xEDDD, 0x4B66, 0xBD, 0x43, 0xCE, 0x53, 0x0B, 0x5F, 0xCE, 0x54};

}  // namespace vix::opf
