#pragma once
#include "opf/guid.h"

// GUIDs of the domain interfaces that business-object classes declare beside their class
// GUID (Implements answers them).
namespace qor {

// A register that groups the objects of another class.
inline constexpr vix::opf::TGUID IID_ICategory{0xCAE0D9B4, 0xE6CF, 0x47D0, 0x87, 0x7C, 0x04,
                                               0x27,       0x81,   0x57,   0x2E, 0x06};
// A register item that belongs to a category.
inline constexpr vix::opf::TGUID IID_ICategoryMember{0x6164C5C0, 0x0D34, 0x4DC6, 0x82, 0x73, 0x1E,
                                                     0x85,       0xEB,   0xF9,   0xCE, 0xAC};
// An object with a parent of its own class.
inline constexpr vix::opf::TGUID IID_IHierarchicalBO{0xAB6A6704, 0xD844, 0x4DAD, 0xB2, 0xE2, 0xE3,
                                                     0x4F,       0x95,   0x9B,   0xAC, 0xF6};
// A node of a tree of objects (registers, time items).
inline constexpr vix::opf::TGUID IID_IHierarchyNode{0x4E685385, 0x8B96, 0x47F7, 0xB6, 0xD6, 0x5E,
                                                    0x0A,       0x9F,   0x5D,   0xF5, 0x0E};
// A working-time item.
inline constexpr vix::opf::TGUID IID_ITooajaItem{0x51CBE239, 0xB6A9, 0x4D5E, 0x8F, 0xC4, 0xBC,
                                                 0xFC,       0x52,   0xC9,   0xBF, 0xAC};
// The analytics codes of a time item or work type.
inline constexpr vix::opf::TGUID IID_ITooajaItemAnalyytika{0x92AC8E55, 0xFE90, 0x43C2, 0xA8, 0xD2, 0x72,
                                                           0x99,       0xC0,   0x49,   0xFA, 0x59};
// An absence.
inline constexpr vix::opf::TGUID IID_IPuudumine{0xA918AB6A, 0xFF6F, 0x4A1C, 0x8E, 0xA5, 0x50,
                                                0x83,       0x39,   0xB3,   0xC3, 0xCA};
// An extra-pay item.
inline constexpr vix::opf::TGUID IID_IBaseLisatasuBO{0x32623C78, 0x8CC0, 0x4BC3, 0xB0, 0x96, 0xE4,
                                                     0x79,       0x55,   0x34,   0x47, 0x08};
// An activity template of a synthesis rule.
inline constexpr vix::opf::TGUID IID_ISynteesitavToo{0x89C80B15, 0xD920, 0x44CD, 0xA4, 0xB3, 0xF8,
                                                     0xCC,       0x4C,   0x28,   0xF7, 0x0D};
// An object valid over a range of days.
inline constexpr vix::opf::TGUID IID_IDateRange{0x69B7B718, 0xB88F, 0x4E24, 0xA2, 0xB1, 0x8B,
                                                0x6C,       0xF4,   0xDD,   0x05, 0x5C};
// The program's system settings.
inline constexpr vix::opf::TGUID IID_IQORSystemSetup{0x67EB0E15, 0x9151, 0x43A1, 0x91, 0x52, 0xB5,
                                                     0xD5,       0x85,   0xF3,   0x73, 0xF2};

}  // namespace qor
