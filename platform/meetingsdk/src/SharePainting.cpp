// What a share render draws: the viewed participant's share as a person can
// tell it apart (a window with its title over a pattern, a desktop, a
// whiteboard), the marks that annotation left on it, and, while the own user
// controls that screen, a banner and the last click passed on.

#include <cmath>
#include <string>
#include <vector>

#include <platform/ScopedHandle.h>

#include "MeetingModel.h"
#include "Painting.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

using ScopedPen = ScopedGdiObject<HPEN>;

// Filled over the whole client before anything else, so it is all that shows when no viewed user
// is found.
const COLORREF kNothingShared = RGB(0x26, 0x32, 0x38);
const COLORREF kHeader = RGB(0x1C, 0x1D, 0x21);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
// Also the pen colour of the ring and cross that mark the last remote click.
const COLORREF kControlBanner = RGB(0xD9, 0x4F, 0x3D);
// The strokes fill a grid of cells over the content, one cell each in the order they came.
const int kStrokeColumns = 6;
// 6 by 4 gives 24 cells; a stroke's serial modulo 24 picks its cell, so serials 0 and 24 land in
// the same cell, the later one drawn over the earlier.
const int kStrokeRows = 4;

// Moves each channel halfway to 255: a channel of 0x2D (45) becomes (45 + 255) / 2 = 150, and
// applied twice becomes 202.
COLORREF Lighter(COLORREF colour)
{
    return RGB((GetRValue(colour) + 255) / 2, (GetGValue(colour) + 255) / 2, (GetBValue(colour) + 255) / 2);
}

COLORREF SharerColour(unsigned int userId)
{
    static const COLORREF colours[] = {RGB(0x2D, 0x6C, 0xDF), RGB(0xD9, 0x4F, 0x3D), RGB(0x2E, 0x9E, 0x5B),
                                       RGB(0x8E, 0x4C, 0xC9), RGB(0xE0, 0x8E, 0x1B), RGB(0x16, 0x9E, 0xA8)};
    // Picks one of six colours by user id modulo six, so users 1 and 7 share a colour.
    return colours[userId % (sizeof colours / sizeof colours[0])];
}

void PaintWindowContent(HDC dc, const RECT& area, const SimShare& share, HFONT titleFont)
{
    // A pattern in the sharer's colour behind a window that carries the title.
    Fill(dc, area, Lighter(Lighter(SharerColour(share.userId))));
    {
        // Transparent background mode leaves the gaps between the hatch lines showing the paler
        // fill painted just before; the mode stays set on the DC afterwards.
        ScopedBrush hatch(CreateHatchBrush(HS_BDIAGONAL, Lighter(SharerColour(share.userId))));
        SetBkMode(dc, TRANSPARENT);
        FillRect(dc, &area, hatch.Get());
    }
    RECT frame = area;
    // Negative amounts shrink the rectangle: an 800 by 600 area loses 80 on each side and 75 at
    // top and bottom, leaving a 640 by 450 frame.
    InflateRect(&frame, -(area.right - area.left) / 10, -(area.bottom - area.top) / 8);
    Fill(dc, frame, kWhite);
    // A 30 pixel bar at the top of the frame; the body below it takes the rest of the frame.
    RECT bar{frame.left, frame.top, frame.right, frame.top + 30};
    Fill(dc, bar, SharerColour(share.userId));
    RECT title = bar;
    InflateRect(&title, -10, 0);
    DrawLine(dc, share.title, title, titleFont, kWhite, DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
    RECT body{frame.left, bar.bottom, frame.right, frame.bottom};
    // The title appears twice: left-aligned in white in the bar and centred in dark grey in the
    // body.
    DrawLine(dc, share.title, body, titleFont, RGB(0x33, 0x33, 0x33), DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

void PaintDesktopContent(HDC dc, const RECT& area, const SimShare& share, HFONT font)
{
    Fill(dc, area, RGB(0x0E, 0x7C, 0x86));
    // Icons down the left edge and a task bar along the bottom.
    for (int i = 0; i < 4; ++i) {
        // Four 40 pixel squares spaced 60 apart from 20 below the top; the last spans top + 200 to
        // top + 240 whatever the area's height.
        RECT icon{area.left + 20, area.top + 20 + i * 60, area.left + 60, area.top + 60 + i * 60};
        Fill(dc, icon, RGB(0xE8, 0xF4, 0xF4));
    }
    RECT taskbar{area.left, area.bottom - 28, area.right, area.bottom};
    Fill(dc, taskbar, RGB(0x1C, 0x1D, 0x21));
    // Centred over the whole area, so the label is drawn across the icons and task bar.
    DrawLine(dc, L"Desktop " + share.title, area, font, kWhite, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

void ArrowHead(HDC dc, POINT from, POINT to, int size)
{
    // Direction of the shaft from from to to; each barb is turned 2.6 radians from it, roughly 31
    // degrees either side of the way back along the shaft.
    const double angle = std::atan2(static_cast<double>(to.y - from.y), static_cast<double>(to.x - from.x));
    for (double side : {2.6, -2.6}) {
        MoveToEx(dc, to.x, to.y, nullptr);
        LineTo(dc, to.x + static_cast<int>(size * std::cos(angle + side)),
               to.y + static_cast<int>(size * std::sin(angle + side)));
    }
}

void Star(HDC dc, int cx, int cy, int r)
{
    POINT points[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart starting at minus 90 degrees, which is straight up since
        // GDI's y grows downward; odd points sit at 45 percent of the radius to form the inner
        // corners.
        const double angle = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double radius = i % 2 ? r * 0.45 : r;
        points[i] = {cx + static_cast<int>(radius * std::cos(angle)), cy + static_cast<int>(radius * std::sin(angle))};
    }
    Polygon(dc, points, 10);
}

// One stroke in its cell: what the tool would leave there.
void PaintStroke(HDC dc, const Stroke& stroke, RECT cell, HFONT font)
{
    // A 12 pixel margin on every side: a 100 by 80 cell leaves 76 by 56 to draw in.
    InflateRect(&cell, -12, -12);
    const int l = cell.left, t = cell.top, r = cell.right, b = cell.bottom;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // The highlighter gets a pen four times as wide in a colour halfway to white; every other tool
    // uses the stroke's own width and colour.
    const int width = stroke.tool == ANNOTATION_TOOL_HIGHLIGHTER ? static_cast<int>(stroke.width) * 4
                                                                 : static_cast<int>(stroke.width);
    const COLORREF colour = stroke.tool == ANNOTATION_TOOL_HIGHLIGHTER ? Lighter(stroke.colour) : stroke.colour;
    // A width of zero or less is raised to 1 so the pen still draws.
    ScopedPen pen(CreatePen(PS_SOLID, width < 1 ? 1 : width, colour));
    ScopedBrush solid(CreateSolidBrush(stroke.colour));
    // Both brushes are created before the selections below, so by reverse destruction order they
    // are destroyed after the selections are.
    ScopedBrush hatch(CreateHatchBrush(HS_DIAGCROSS, stroke.colour));
    ScopedSelection selectPen(dc, pen.Get());
    // With the null brush selected, rectangles, ellipses and polygons stay hollow; only the cases
    // that select a brush in their own block fill.
    ScopedSelection hollow(dc, GetStockObject(NULL_BRUSH));
    switch (stroke.tool) {
    case ANNOTATION_TOOL_PEN: {
        std::vector<POINT> points;
        for (int x = l; x <= r; x += 4)
            points.push_back({x, cy + static_cast<int>((b - t) / 3 * std::sin((x - l) / 9.0))});
        Polyline(dc, points.data(), static_cast<int>(points.size()));
        break;
    }
    // The highlighter draws the same bottom-left to top-right diagonal as the line and differs
    // only in its pen.
    case ANNOTATION_TOOL_HIGHLIGHTER:
    case ANNOTATION_TOOL_LINE:
        MoveToEx(dc, l, b, nullptr);
        LineTo(dc, r, t);
        break;
    case ANNOTATION_TOOL_RECTANGLE:
        Rectangle(dc, l, t, r, b);
        break;
    case ANNOTATION_TOOL_ELLIPSE:
        Ellipse(dc, l, t, r, b);
        break;
    case ANNOTATION_TOOL_ARROW:
    case ANNOTATION_TOOL_STAMP_ARROW:
        MoveToEx(dc, l, b, nullptr);
        LineTo(dc, r, t);
        ArrowHead(dc, {l, b}, {r, t}, 14);
        break;
    case ANNOTATION_TOOL_DOUBLE_ARROW:
        MoveToEx(dc, l, b, nullptr);
        LineTo(dc, r, t);
        ArrowHead(dc, {l, b}, {r, t}, 14);
        ArrowHead(dc, {r, t}, {l, b}, 14);
        break;
    // The piece shapes are filled with a diagonal cross hatch in the stroke colour.
    case ANNOTATION_TOOL_RECTANGLE_PIECE: {
        ScopedSelection brush(dc, hatch.Get());
        Rectangle(dc, l, t, r, b);
        break;
    }
    case ANNOTATION_TOOL_ELLIPSE_PIECE: {
        ScopedSelection brush(dc, hatch.Get());
        Ellipse(dc, l, t, r, b);
        break;
    }
    case ANNOTATION_TOOL_RECTANGLE_FILL: {
        ScopedSelection brush(dc, solid.Get());
        Rectangle(dc, l, t, r, b);
        break;
    }
    case ANNOTATION_TOOL_ELLIPSE_FILL: {
        ScopedSelection brush(dc, solid.Get());
        Ellipse(dc, l, t, r, b);
        break;
    }
    case ANNOTATION_TOOL_RHOMBUS: {
        POINT points[] = {{cx, t}, {r, cy}, {cx, b}, {l, cy}};
        Polygon(dc, points, 4);
        break;
    }
    case ANNOTATION_TOOL_TEXT:
        // The text tool shows the fixed word, not any text the stroke carries.
        DrawLine(dc, L"Text", cell, font, stroke.colour, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        break;
    case ANNOTATION_TOOL_STAMP_CHECK: {
        // A check mark from the left middle down to 6 pixels left of centre at the bottom, then up
        // to the top right.
        POINT points[] = {{l, cy}, {cx - 6, b}, {r, t}};
        Polyline(dc, points, 3);
        break;
    }
    case ANNOTATION_TOOL_STAMP_CROSS:
        MoveToEx(dc, l, t, nullptr);
        LineTo(dc, r, b);
        MoveToEx(dc, r, t, nullptr);
        LineTo(dc, l, b);
        break;
    case ANNOTATION_TOOL_STAMP_STAR: {
        ScopedSelection brush(dc, solid.Get());
        Star(dc, cx, cy, (b - t) / 2);
        break;
    }
    case ANNOTATION_TOOL_STAMP_HEART: {
        ScopedSelection brush(dc, solid.Get());
        // Two overlapping lobes meet 4 pixels across the centre line; the triangle's top edge sits
        // a quarter of the lobe height plus q / 2 down: with t = 0, cy = 28 and a 76 pixel width,
        // q = 19 and it lies at 14 + 9 = 23.
        const int q = (r - l) / 4;
        Ellipse(dc, l, t, cx + 2, cy + 2);
        Ellipse(dc, cx - 2, t, r, cy + 2);
        POINT points[] = {{l + 2, (t + cy) / 2 + q / 2}, {r - 2, (t + cy) / 2 + q / 2}, {cx, b}};
        Polygon(dc, points, 3);
        break;
    }
    case ANNOTATION_TOOL_STAMP_QUESTION: {
        // The font's requested height is the whole inner cell height, so the mark fills its cell.
        ScopedFont stamp(MakeFont(b - t, FW_BOLD));
        DrawLine(dc, L"?", cell, stamp.Get(), stroke.colour, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        break;
    }
    // Tools not listed draw nothing in their cell.
    default:
        break;
    }
}

void PaintStrokes(HDC dc, const RECT& area, const SimShare& share, HFONT font)
{
    // Integer division leaves up to five pixels uncovered at the right and three at the bottom; an
    // area under 6 pixels wide or 4 high gives zero-sized cells and no strokes are drawn.
    const int cellWidth = (area.right - area.left) / kStrokeColumns;
    const int cellHeight = (area.bottom - area.top) / kStrokeRows;
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    for (const Stroke& stroke : share.strokes) {
        // A serial of 31 gives slot 7, which is column 1, row 1.
        const int slot = static_cast<int>(stroke.serial % (kStrokeColumns * kStrokeRows));
        const int left = area.left + (slot % kStrokeColumns) * cellWidth;
        const int top = area.top + (slot / kStrokeColumns) * cellHeight;
        PaintStroke(dc, stroke, {left, top, left + cellWidth, top + cellHeight}, font);
    }
}

void PaintControl(HDC dc, const RECT& area, const SimUser& sharer, HFONT font)
{
    // A 30 pixel strip along the bottom of the content area, painted over the content and its
    // strokes.
    RECT banner{area.left, area.bottom - 30, area.right, area.bottom};
    Fill(dc, banner, kControlBanner);
    DrawLine(dc, L"You control " + sharer.name + L"'s screen", banner, font, kWhite,
             DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    POINT click{};
    // Without a remembered click only the banner is drawn.
    if (!LastRemoteClick(sharer.id, click))
        return;
    ScopedPen pen(CreatePen(PS_SOLID, 2, kControlBanner));
    ScopedSelection selectPen(dc, pen.Get());
    ScopedSelection hollow(dc, GetStockObject(NULL_BRUSH));
    // The click point is used as device coordinates as it stands, with no offset from the area; a
    // ring of radius 10 with a cross running from 16 before to 16 past the centre, since LineTo
    // leaves out its end point.
    Ellipse(dc, click.x - 10, click.y - 10, click.x + 10, click.y + 10);
    MoveToEx(dc, click.x - 16, click.y, nullptr);
    LineTo(dc, click.x + 17, click.y);
    MoveToEx(dc, click.x, click.y - 16, nullptr);
    LineTo(dc, click.x, click.y + 17);
}

}  // namespace

void PaintShare(HDC dc, const RECT& client, unsigned int viewedUser)
{
    Fill(dc, client, kNothingShared);
    Meeting* meeting = ActiveMeeting();
    // A viewed user of 0 or no active meeting leaves only the background.
    SimUser* sharer = meeting && viewedUser ? meeting->Find(viewedUser) : nullptr;
    if (!sharer)
        return;
    ScopedFont titleFont(MakeFont(22, FW_SEMIBOLD));
    ScopedFont font(MakeFont(15, FW_NORMAL));
    // Transparent background mode keeps text from painting boxes over the fills beneath it.
    SetBkMode(dc, TRANSPARENT);
    RECT header{client.left, client.top, client.right, client.top + 36};
    const SimShare* share = FindShare(sharer->id);
    // A sharer with no share gets a centred message across the whole client and no header.
    if (!share) {
        DrawLine(dc, sharer->name + L" shares nothing", client, titleFont.Get(), kWhite,
                 DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        return;
    }
    RECT area{client.left, header.bottom, client.right, client.bottom};
    switch (share->content) {
    case ShareContent::Window:
        PaintWindowContent(dc, area, *share, titleFont.Get());
        break;
    case ShareContent::Monitor:
        PaintDesktopContent(dc, area, *share, titleFont.Get());
        break;
    // A whiteboard is plain white, with only the strokes drawn on it.
    case ShareContent::Whiteboard:
        Fill(dc, area, kWhite);
        break;
    }
    // Text-tool strokes use the large title font; the header caption below uses the smaller one.
    PaintStrokes(dc, area, *share, titleFont.Get());
    Fill(dc, header, kHeader);
    RECT caption = header;
    InflateRect(&caption, -12, 0);
    DrawLine(dc, L"Screen shared by " + sharer->name, caption, font.Get(), kWhite,
             DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
    // Painted last, so the banner and click mark lie above everything else.
    if (OwnUserControls(sharer->id))
        PaintControl(dc, area, *sharer, font.Get());
}

}  // namespace ZOVIDER::sim
