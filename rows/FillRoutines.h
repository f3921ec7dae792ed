// The fill routines, in the order the data service runs them: ascending code
// point, one block of rows after the other.
#pragma once

#include "service/ReadingRows.h"

// rows/4E00-52AF.cpp
void FillRows4E00(Rubydata& data);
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
void FillRows524C(Rubydata& data);

inline constexpr FillRoutine kFillRoutines[] = {
    FillRows4E00, FillRows4E64, FillRows4EC8, FillRows4F2C, FillRows4F90, FillRows4FF4,
    FillRows5058, FillRows50BC, FillRows5120, FillRows5184, FillRows51E8, FillRows524C,
};
