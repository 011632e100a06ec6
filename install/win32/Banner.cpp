/*
 * Paints the installer's banner with plain GDI calls, from the back to the front: sky, ground,
 * four rows of trees, then two lines of text. Later layers cover earlier ones, so the order of the
 * calls makes the picture. The helpers free the brushes, pens and fonts they create, because the
 * banner is drawn again on each repaint. The scenery scales with the area, while the text has
 * fixed sizes and offsets.
 */
#include "Banner.h"
#include <algorithm>
#include <cstdint>

namespace {

COLORREF Mix(COLORREF a, COLORREF b, int t, int range) {
    // From 36 to 236 at t = 5 of 10 gives 36 + 200 * 5 / 10 = 136. The lower limit of 1 avoids a
    // division by zero when the gradient is a single row high.
    const auto lerp = [&](int x, int y) { return x + (y - x) * t / std::max(range, 1); };
    return RGB(lerp(GetRValue(a), GetRValue(b)), lerp(GetGValue(a), GetGValue(b)), lerp(GetBValue(a), GetBValue(b)));
}

void Gradient(HDC dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to) {
    for (int y = top; y < bottom; ++y) {
        // The range is one less than the row count, so the last row gets exactly the end colour:
        // ten rows run from 0 to 9 of 9.
        HBRUSH brush = CreateSolidBrush(Mix(from, to, y - top, bottom - top - 1));
        const RECT row{left, y, right, y + 1};
        FillRect(dc, &row, brush);
        DeleteObject(brush);
    }
}

void Fill(HDC dc, COLORREF colour, auto&& draw) {
    HBRUSH brush = CreateSolidBrush(colour);
    // Rectangle and Polygon outline with the current pen, so a pen of the fill colour avoids a
    // border in another colour.
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    draw();
    // The old objects go back first, since a brush or pen must not be deleted while it is selected
    // into a device context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// One tree as the suite draws it: a flat card with a trunk and a crown.
void Tree(HDC dc, int x, int ground, int height, COLORREF crown) {
    const int width = height * 3 / 5;
    Fill(dc, RGB(70, 50, 30), [&] { Rectangle(dc, x - height / 24 - 1, ground - height / 3, x + height / 24 + 1, ground); });
    Fill(dc, crown, [&] {
        // Three overlapping triangles, wider towards the ground. For height 100 the tops lie 100,
        // 80 and 60 above the ground, the bases 50 below each top, and the half widths are 18, 24
        // and 30. The lowest 10 pixels of the trunk stay visible.
        for (int tier = 0; tier < 3; ++tier) {
            const int top = ground - height + tier * height / 5, base = top + height / 2;
            const int half = width / 2 * (3 + tier) / 5;
            const POINT p[3] = {{x, top}, {x - half, base}, {x + half, base}};
            Polygon(dc, p, 3);
        }
    });
}

void Text(HDC dc, const wchar_t* text, int x, int y, int size, int weight, COLORREF colour) {
    HFONT font = CreateFontW(-size, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(20, 30, 20));
    // A dark copy two pixels down and to the right is the shadow; the coloured text is drawn over
    // it.
    TextOutW(dc, x + 2, y + 2, text, int(wcslen(text)));
    SetTextColor(dc, colour);
    TextOutW(dc, x, y, text, int(wcslen(text)));
    SelectObject(dc, old);
    DeleteObject(font);
}

}  // namespace

void DrawBanner(HDC dc, const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int horizon = area.top + h * 7 / 10;
    Gradient(dc, area.left, area.top, area.right, horizon, RGB(36, 58, 96), RGB(236, 184, 120));
    Gradient(dc, area.left, horizon, area.right, area.bottom, RGB(92, 110, 52), RGB(48, 68, 30));

    // Rows from the back to the front, each nearer row taller and darker;
    // a fixed generator keeps the picture the same on every start.
    uint32_t seed = 20240611u;
    // Gives 0 to range - 1 from the upper 16 bits, as the low bits of such a generator repeat
    // quickly. The range must be above 0, so the area needs to be at least 1 wide and 8 high.
    const auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 16) % uint32_t(range));
    };
    for (int row = 0; row < 4; ++row) {
        const int ground = horizon + row * (area.bottom - horizon) / 4 + 4;
        const int count = 16 - row * 3;
        for (int i = 0; i < count; ++i) {
            const int x = area.left + next(w);
            // For a banner 156 high this gives 31 to 49 in the back row and 83 to 101 in the front
            // row.
            const int height = h / 5 + row * h / 9 + next(h / 8);
            const COLORREF crown = RGB(30 + next(30), 80 + next(50) - row * 12, 30 + next(20));
            Tree(dc, x, ground, height, crown);
        }
    }
    Text(dc, L"Arbora", area.left + 18, area.top + 14, 44, FW_BOLD, RGB(250, 246, 226));
    Text(dc, L"Cardels 2.4 plug-ins for 3D Studio", area.left + 22, area.top + 64, 15, FW_NORMAL, RGB(250, 246, 226));
}
