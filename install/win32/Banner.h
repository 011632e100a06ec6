#pragma once
#include <windows.h>

// The install window's banner: a stand of cardel trees under an evening sky
// with the product's name, drawn into area.
void DrawBanner(HDC dc, const RECT& area);
