// The fill routines, in the order the data service runs them: ascending code
// point, one block of rows after the other.
#pragma once

#include "service/ReadingRows.h"

// rows/4E00-52AF.cpp
void FillRows4E00(Rubydata& data);
// Appends rows 100 to 199 (U+4E64 to U+4EC7), which land at entries 600 to 1199 only because
// FillRows4E00 has already appended the first 600.
void FillRows4E64(Rubydata& data);
void FillRows4EC8(Rubydata& data);
void FillRows4F2C(Rubydata& data);
void FillRows4F90(Rubydata& data);
void FillRows4FF4(Rubydata& data);
void FillRows5058(Rubydata& data);
void FillRows50BC(Rubydata& data);
void FillRows5120(Rubydata& data);
void FillRows5184(Rubydata& data);
void FillRows51E8(Rubydata& data);
// Rows 1100 to 1199 (entries 6600 to 7199), ending its block at U+52AF, so the next routine,
// FillRows52B0, begins exactly at row 1200.
void FillRows524C(Rubydata& data);

// rows/52B0-575F.cpp
void FillRows52B0(Rubydata& data);
// Starts at 0x5314 - 0x4E00 = 0x514 = 1300, so its six strings per row occupy entries 7800 to
// 8399.
void FillRows5314(Rubydata& data);
void FillRows5378(Rubydata& data);
void FillRows53DC(Rubydata& data);
void FillRows5440(Rubydata& data);
void FillRows54A4(Rubydata& data);
void FillRows5508(Rubydata& data);
void FillRows556C(Rubydata& data);
void FillRows55D0(Rubydata& data);
void FillRows5634(Rubydata& data);
void FillRows5698(Rubydata& data);
void FillRows56FC(Rubydata& data);

// rows/5760-5C0F.cpp
void FillRows5760(Rubydata& data);
// Covers rows 2500 to 2599 (0x57C4 - 0x4E00 = 0x9C4 = 2500), entries 15000 to 15599.
void FillRows57C4(Rubydata& data);
void FillRows5828(Rubydata& data);
void FillRows588C(Rubydata& data);
void FillRows58F0(Rubydata& data);
void FillRows5954(Rubydata& data);
void FillRows59B8(Rubydata& data);
void FillRows5A1C(Rubydata& data);
void FillRows5A80(Rubydata& data);
void FillRows5AE4(Rubydata& data);
void FillRows5B48(Rubydata& data);
void FillRows5BAC(Rubydata& data);

// rows/5C10-60BF.cpp
void FillRows5C10(Rubydata& data);
// 0x5C74 - 0x4E00 = 0xE74 = 3700, so its first entry is 3700 * 6 = 22200.
void FillRows5C74(Rubydata& data);
void FillRows5CD8(Rubydata& data);
void FillRows5D3C(Rubydata& data);
void FillRows5DA0(Rubydata& data);
void FillRows5E04(Rubydata& data);
void FillRows5E68(Rubydata& data);
void FillRows5ECC(Rubydata& data);
void FillRows5F30(Rubydata& data);
void FillRows5F94(Rubydata& data);
void FillRows5FF8(Rubydata& data);
void FillRows605C(Rubydata& data);

// rows/60C0-656F.cpp
void FillRows60C0(Rubydata& data);
// Row 4900 onward (0x1324), entries 29400 to 29999; every block of twelve routines spans 1200 code
// points, 0x4B0.
void FillRows6124(Rubydata& data);
void FillRows6188(Rubydata& data);
void FillRows61EC(Rubydata& data);
void FillRows6250(Rubydata& data);
void FillRows62B4(Rubydata& data);
void FillRows6318(Rubydata& data);
void FillRows637C(Rubydata& data);
void FillRows63E0(Rubydata& data);
void FillRows6444(Rubydata& data);
void FillRows64A8(Rubydata& data);
void FillRows650C(Rubydata& data);

// rows/6570-6A1F.cpp
void FillRows6570(Rubydata& data);
// Row 6100 onward (0x17D4), entries 36600 to 37199.
void FillRows65D4(Rubydata& data);
void FillRows6638(Rubydata& data);
void FillRows669C(Rubydata& data);
void FillRows6700(Rubydata& data);
void FillRows6764(Rubydata& data);
void FillRows67C8(Rubydata& data);
void FillRows682C(Rubydata& data);
void FillRows6890(Rubydata& data);
void FillRows68F4(Rubydata& data);
void FillRows6958(Rubydata& data);
void FillRows69BC(Rubydata& data);

// rows/6A20-6ECF.cpp
void FillRows6A20(Rubydata& data);
// Row 7300 onward (0x1C84), entries 43800 to 44399.
void FillRows6A84(Rubydata& data);
void FillRows6AE8(Rubydata& data);
void FillRows6B4C(Rubydata& data);
void FillRows6BB0(Rubydata& data);
void FillRows6C14(Rubydata& data);
void FillRows6C78(Rubydata& data);
void FillRows6CDC(Rubydata& data);
void FillRows6D40(Rubydata& data);
void FillRows6DA4(Rubydata& data);
void FillRows6E08(Rubydata& data);
void FillRows6E6C(Rubydata& data);

// rows/6ED0-737F.cpp
void FillRows6ED0(Rubydata& data);
// Row 8500 onward (0x2134), entries 51000 to 51599.
void FillRows6F34(Rubydata& data);
void FillRows6F98(Rubydata& data);
void FillRows6FFC(Rubydata& data);
void FillRows7060(Rubydata& data);
void FillRows70C4(Rubydata& data);
void FillRows7128(Rubydata& data);
void FillRows718C(Rubydata& data);
void FillRows71F0(Rubydata& data);
void FillRows7254(Rubydata& data);
void FillRows72B8(Rubydata& data);
void FillRows731C(Rubydata& data);

// rows/7380-782F.cpp
void FillRows7380(Rubydata& data);
// Row 9700 onward (0x25E4), entries 58200 to 58799.
void FillRows73E4(Rubydata& data);
void FillRows7448(Rubydata& data);
void FillRows74AC(Rubydata& data);
void FillRows7510(Rubydata& data);
void FillRows7574(Rubydata& data);
void FillRows75D8(Rubydata& data);
void FillRows763C(Rubydata& data);
void FillRows76A0(Rubydata& data);
void FillRows7704(Rubydata& data);
void FillRows7768(Rubydata& data);
void FillRows77CC(Rubydata& data);

// rows/7830-7CDF.cpp
void FillRows7830(Rubydata& data);
// Row 10900 onward (0x2A94), entries 65400 to 65999.
void FillRows7894(Rubydata& data);
void FillRows78F8(Rubydata& data);
void FillRows795C(Rubydata& data);
void FillRows79C0(Rubydata& data);
void FillRows7A24(Rubydata& data);
void FillRows7A88(Rubydata& data);
void FillRows7AEC(Rubydata& data);
void FillRows7B50(Rubydata& data);
void FillRows7BB4(Rubydata& data);
void FillRows7C18(Rubydata& data);
void FillRows7C7C(Rubydata& data);

// rows/7CE0-818F.cpp
void FillRows7CE0(Rubydata& data);
// Row 12100 onward (0x2F44), entries 72600 to 73199.
void FillRows7D44(Rubydata& data);
void FillRows7DA8(Rubydata& data);
void FillRows7E0C(Rubydata& data);
void FillRows7E70(Rubydata& data);
void FillRows7ED4(Rubydata& data);
void FillRows7F38(Rubydata& data);
void FillRows7F9C(Rubydata& data);
// The 100-code-point step lands on U+8000 here: 0x8000 - 0x4E00 = 0x3200 = 12800 = 128 * 100,
// first entry 76800.
void FillRows8000(Rubydata& data);
void FillRows8064(Rubydata& data);
void FillRows80C8(Rubydata& data);
void FillRows812C(Rubydata& data);

// rows/8190-863F.cpp
void FillRows8190(Rubydata& data);
// Row 13300 onward (0x33F4), entries 79800 to 80399.
void FillRows81F4(Rubydata& data);
void FillRows8258(Rubydata& data);
void FillRows82BC(Rubydata& data);
void FillRows8320(Rubydata& data);
void FillRows8384(Rubydata& data);
void FillRows83E8(Rubydata& data);
void FillRows844C(Rubydata& data);
void FillRows84B0(Rubydata& data);
void FillRows8514(Rubydata& data);
void FillRows8578(Rubydata& data);
void FillRows85DC(Rubydata& data);

// rows/8640-8AEF.cpp
void FillRows8640(Rubydata& data);
// Row 14500 onward (0x38A4), entries 87000 to 87599.
void FillRows86A4(Rubydata& data);
void FillRows8708(Rubydata& data);
void FillRows876C(Rubydata& data);
void FillRows87D0(Rubydata& data);
void FillRows8834(Rubydata& data);
void FillRows8898(Rubydata& data);
void FillRows88FC(Rubydata& data);
void FillRows8960(Rubydata& data);
void FillRows89C4(Rubydata& data);
void FillRows8A28(Rubydata& data);
void FillRows8A8C(Rubydata& data);

// rows/8AF0-8F9F.cpp
void FillRows8AF0(Rubydata& data);
// Row 15700 onward (0x3D54), entries 94200 to 94799.
void FillRows8B54(Rubydata& data);
void FillRows8BB8(Rubydata& data);
void FillRows8C1C(Rubydata& data);
void FillRows8C80(Rubydata& data);
void FillRows8CE4(Rubydata& data);
void FillRows8D48(Rubydata& data);
void FillRows8DAC(Rubydata& data);
void FillRows8E10(Rubydata& data);
void FillRows8E74(Rubydata& data);
void FillRows8ED8(Rubydata& data);
void FillRows8F3C(Rubydata& data);

// rows/8FA0-944F.cpp
void FillRows8FA0(Rubydata& data);
// Row 16900 onward (0x4204), entries 101400 to 101999.
void FillRows9004(Rubydata& data);
void FillRows9068(Rubydata& data);
void FillRows90CC(Rubydata& data);
void FillRows9130(Rubydata& data);
void FillRows9194(Rubydata& data);
void FillRows91F8(Rubydata& data);
void FillRows925C(Rubydata& data);
void FillRows92C0(Rubydata& data);
void FillRows9324(Rubydata& data);
void FillRows9388(Rubydata& data);
void FillRows93EC(Rubydata& data);

// rows/9450-98FF.cpp
void FillRows9450(Rubydata& data);
// Row 18100 onward (0x46B4), entries 108600 to 109199.
void FillRows94B4(Rubydata& data);
void FillRows9518(Rubydata& data);
void FillRows957C(Rubydata& data);
void FillRows95E0(Rubydata& data);
void FillRows9644(Rubydata& data);
void FillRows96A8(Rubydata& data);
void FillRows970C(Rubydata& data);
void FillRows9770(Rubydata& data);
void FillRows97D4(Rubydata& data);
void FillRows9838(Rubydata& data);
void FillRows989C(Rubydata& data);

// rows/9900-9DAF.cpp
void FillRows9900(Rubydata& data);
// Row 19300 onward (0x4B64), entries 115800 to 116399.
void FillRows9964(Rubydata& data);
void FillRows99C8(Rubydata& data);
void FillRows9A2C(Rubydata& data);
void FillRows9A90(Rubydata& data);
void FillRows9AF4(Rubydata& data);
void FillRows9B58(Rubydata& data);
void FillRows9BBC(Rubydata& data);
void FillRows9C20(Rubydata& data);
void FillRows9C84(Rubydata& data);
void FillRows9CE8(Rubydata& data);
void FillRows9D4C(Rubydata& data);

// rows/9DB0-9FA5.cpp
void FillRows9DB0(Rubydata& data);
// Row 20500 onward (0x5014), entries 123000 to 123599; this block has only six routines, 5 * 100 +
// 2 = 502 rows, since 20400 + 502 = 20902.
void FillRows9E14(Rubydata& data);
void FillRows9E78(Rubydata& data);
void FillRows9EDC(Rubydata& data);
void FillRows9F40(Rubydata& data);
// The only routine with 2 rows, U+9FA4 and U+9FA5 (rows 20900 and 20901), filling entries 125400
// to 125411 and bringing the table to kReadingEntries, 125412; the AppendRows template accepts
// only 100 or 2 rows.
void FillRows9FA4(Rubydata& data);

// 210 routines, 35 lines of six: 209 of 100 rows plus the last of 2 give 20902 rows. Entry indices
// come from append order alone, so this array must stay in ascending code-point order with no gaps
// or repeats; swapping or dropping an entry shifts every later row onto the wrong code point.
inline constexpr FillRoutine kFillRoutines[] = {
    FillRows4E00, FillRows4E64, FillRows4EC8, FillRows4F2C, FillRows4F90, FillRows4FF4,
    FillRows5058, FillRows50BC, FillRows5120, FillRows5184, FillRows51E8, FillRows524C,
    FillRows52B0, FillRows5314, FillRows5378, FillRows53DC, FillRows5440, FillRows54A4,
    FillRows5508, FillRows556C, FillRows55D0, FillRows5634, FillRows5698, FillRows56FC,
    FillRows5760, FillRows57C4, FillRows5828, FillRows588C, FillRows58F0, FillRows5954,
    FillRows59B8, FillRows5A1C, FillRows5A80, FillRows5AE4, FillRows5B48, FillRows5BAC,
    FillRows5C10, FillRows5C74, FillRows5CD8, FillRows5D3C, FillRows5DA0, FillRows5E04,
    FillRows5E68, FillRows5ECC, FillRows5F30, FillRows5F94, FillRows5FF8, FillRows605C,
    FillRows60C0, FillRows6124, FillRows6188, FillRows61EC, FillRows6250, FillRows62B4,
    FillRows6318, FillRows637C, FillRows63E0, FillRows6444, FillRows64A8, FillRows650C,
    FillRows6570, FillRows65D4, FillRows6638, FillRows669C, FillRows6700, FillRows6764,
    FillRows67C8, FillRows682C, FillRows6890, FillRows68F4, FillRows6958, FillRows69BC,
    FillRows6A20, FillRows6A84, FillRows6AE8, FillRows6B4C, FillRows6BB0, FillRows6C14,
    FillRows6C78, FillRows6CDC, FillRows6D40, FillRows6DA4, FillRows6E08, FillRows6E6C,
    FillRows6ED0, FillRows6F34, FillRows6F98, FillRows6FFC, FillRows7060, FillRows70C4,
    FillRows7128, FillRows718C, FillRows71F0, FillRows7254, FillRows72B8, FillRows731C,
    FillRows7380, FillRows73E4, FillRows7448, FillRows74AC, FillRows7510, FillRows7574,
    FillRows75D8, FillRows763C, FillRows76A0, FillRows7704, FillRows7768, FillRows77CC,
    FillRows7830, FillRows7894, FillRows78F8, FillRows795C, FillRows79C0, FillRows7A24,
    FillRows7A88, FillRows7AEC, FillRows7B50, FillRows7BB4, FillRows7C18, FillRows7C7C,
    FillRows7CE0, FillRows7D44, FillRows7DA8, FillRows7E0C, FillRows7E70, FillRows7ED4,
    FillRows7F38, FillRows7F9C, FillRows8000, FillRows8064, FillRows80C8, FillRows812C,
    FillRows8190, FillRows81F4, FillRows8258, FillRows82BC, FillRows8320, FillRows8384,
    FillRows83E8, FillRows844C, FillRows84B0, FillRows8514, FillRows8578, FillRows85DC,
    FillRows8640, FillRows86A4, FillRows8708, FillRows876C, FillRows87D0, FillRows8834,
    FillRows8898, FillRows88FC, FillRows8960, FillRows89C4, FillRows8A28, FillRows8A8C,
    FillRows8AF0, FillRows8B54, FillRows8BB8, FillRows8C1C, FillRows8C80, FillRows8CE4,
    FillRows8D48, FillRows8DAC, FillRows8E10, FillRows8E74, FillRows8ED8, FillRows8F3C,
    FillRows8FA0, FillRows9004, FillRows9068, FillRows90CC, FillRows9130, FillRows9194,
    FillRows91F8, FillRows925C, FillRows92C0, FillRows9324, FillRows9388, FillRows93EC,
    FillRows9450, FillRows94B4, FillRows9518, FillRows957C, FillRows95E0, FillRows9644,
    FillRows96A8, FillRows970C, FillRows9770, FillRows97D4, FillRows9838, FillRows989C,
    FillRows9900, FillRows9964, FillRows99C8, FillRows9A2C, FillRows9A90, FillRows9AF4,
    FillRows9B58, FillRows9BBC, FillRows9C20, FillRows9C84, FillRows9CE8, FillRows9D4C,
    FillRows9DB0, FillRows9E14, FillRows9E78, FillRows9EDC, FillRows9F40, FillRows9FA4,
};
