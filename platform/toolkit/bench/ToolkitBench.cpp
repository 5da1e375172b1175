// Measures a layout of about 150 controls, like the program's largest windows:
// the layout build, the first full paint and the peak working set, each the
// median of several runs; "bare" measures a plain Win32 window that paints one
// rectangle, for comparison. "list" measures a list of 1,000 container rows:
// adding them, the first layout and paint, a scroll step and a repaint.
// scripts/bench runs them all and prints the figures.
//
//   toolkit_bench.exe toolkit|bare|list [runs]

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <duilib/Toolkit.h>

namespace {

// Same size as the Window tag in BenchLayout, so the bare window covers the same area as the
// toolkit window.
constexpr int kWidth = 657;
constexpr int kHeight = 714;

double NowMs()
{
    // The counter frequency is read once, on the first call, and reused for every later call.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Counter ticks divided by ticks per second, times 1000, give milliseconds; only differences
    // between two calls are used.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Takes the vector by value so sorting leaves the caller's order alone. Example: {5,1,3} sorts to
// {1,3,5} and gives 3; {4,1,3,2} gives (2+3)/2 = 2.5; an empty vector gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The highest working set the process has reached so far, not the current one, so it covers every
// earlier run; bytes divided by 1024*1024 give megabytes.
double PeakWorkingSetMb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// A settings-like window: title bar, a column of tabs, twelve rows of
// labels, bars and buttons, and a footer.
std::string BenchLayout()
{
    std::string xml =
        R"(<Window size="657,714" caption="0,0,0,36" bkcolor="#FFFFFFFF" bordersize="1" bordercolor="#FFBCBCBC">
  <Font id="0" name="Segoe UI" size="13" default="true"/>
  <Font id="1" name="Segoe UI" size="15" bold="true"/>
  <Font id="2" name="Segoe UI" size="12"/>
  <Default name="Button" value="height=&quot;30&quot; width=&quot;100&quot; bkcolor=&quot;#FF179FF5&quot; textcolor=&quot;#FFFFFFFF&quot;"/>
  <VerticalLayout>
    <HorizontalLayout height="36" bkcolor="#FFF5F7FA">
      <Label text="Settings" font="1" textpadding="16,0,0,0"/>
      <Button name="btn_close" width="36" height="36" text="X" bkcolor="#00000000" textcolor="#FF78909C"/>
    </HorizontalLayout>
    <HorizontalLayout>
      <VerticalLayout width="120" bkcolor="#FFF8F8F8" inset="5,0,5,0" childpadding="12">
)";
    // Eight tab buttons named tab0 to tab7 in the left column.
    for (int tab = 0; tab < 8; ++tab)
        xml += "        <Button name=\"tab" + std::to_string(tab) + "\" width=\"110\" text=\"Page " +
               std::to_string(tab) + "\" textcolor=\"#FFB7B7B7\" bkcolor=\"#00000000\" font=\"2\"/>\n";
    xml += R"(        <Control/>
      </VerticalLayout>
      <Control width="2" bkcolor="#FFBFBFBF"/>
      <VerticalLayout bkcolor="#FFEFEFEF" inset="16,12,16,12" childpadding="8">
)";
    // Twelve rows, each a row container holding nine controls; row values 0, 8, ..., 88 set the
    // progress bars.
    for (int row = 0; row < 12; ++row) {
        const std::string n = std::to_string(row);
        xml +=
            "        <HorizontalLayout height=\"40\" childpadding=\"6\" bkimage=\"file='frame.png' corner='6,6,6,6'\" inset=\"8,5,8,5\">\n"
            "          <Control width=\"20\" height=\"20\" padding=\"0,5,0,0\" bkimage=\"star_orange.png\"/>\n"
            "          <Label width=\"110\" text=\"Setting number " +
            n +
            "\" endellipsis=\"true\"/>\n"
            "          <Label width=\"70\" showhtml=\"true\" text=\"&lt;b&gt;" +
            n +
            "&lt;/b&gt; units\"/>\n"
            "          <Progress width=\"90\" height=\"10\" padding=\"0,10,0,0\" value=\"" +
            std::to_string(row * 8) +
            "\" foreimage=\"bar.png\" bkcolor=\"#FFE0E0E0\"/>\n"
            "          <Button width=\"60\" text=\"Test\" normalimage=\"file='button.png' source='0,0,100,36'\"/>\n"
            "          <Button width=\"60\" text=\"Apply\" tooltip=\"Apply setting " +
            n +
            "\"/>\n"
            "          <Control/>\n"
            "          <Label width=\"40\" text=\"ms\" textcolor=\"#FF78909C\"/>\n"
            "          <Button width=\"50\" text=\"Reset\" bkcolor=\"#00000000\" textcolor=\"#FF1E88E5\"/>\n"
            "        </HorizontalLayout>\n";
    }
    xml += R"(        <Control/>
        <HorizontalLayout height="30" childpadding="10">
          <Control/>
          <Button text="Cancel" bkcolor="#FFFFFFFF" textcolor="#FF455A64" bordersize="1" bordercolor="#FFCFD8DC"/>
          <Button text="Save"/>
        </HorizontalLayout>
      </VerticalLayout>
    </HorizontalLayout>
  </VerticalLayout>
</Window>)";
    return xml;
}

// Counts the control and all of its descendants recursively; a null control counts as 0.
int CountControls(const DuiLib::CControlUI* control)
{
    int count = control ? 1 : 0;
    for (int i = 0; control && i < control->GetChildCount(); ++i)
        count += CountControls(control->GetChildAt(i));
    return count;
}

// Times for one run, in milliseconds.
struct Run {
    double window = 0;   // native window creation alone
    double build = 0;    // layout text to control tree
    double attach = 0;   // attach: window sized to the layout, tree laid out
    double paint = 0;    // shown and painted the first time
    double repaint = 0;  // a full paint of the window once it is up
};

class BenchWindow : public DuiLib::CWindowWnd {
public:
    // Keeps references to the layout text and to the run record, so both must outlive the window;
    // MeasureToolkit creates them before the window and keeps them until after DestroyWindow.
    BenchWindow(const std::string& xml, Run& run) : m_xml(xml), m_run(run) {}
    const wchar_t* WindowClassName() const override { return L"DuiLibBench"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // WM_CREATE arrives during CreateNativeWindow, so the build and attach times here fall
        // inside the creation interval that MeasureToolkit measures.
        if (message == WM_CREATE) {
            m_manager.BindToWindow(m_hWnd);
            const double start = NowMs();
            std::unique_ptr<DuiLib::CControlUI> root = m_manager.BuildLayoutFromText(m_xml);
            const double built = NowMs();
            m_manager.AttachRootControl(std::move(root));
            m_run.build = built - start;
            m_run.attach = NowMs() - built;
            controls = CountControls(m_manager.GetRoot());
            return 0;
        }
        LRESULT result = 0;
        // Messages the manager does not handle go to the original window procedure.
        if (m_manager.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallOriginalWindowProc(message, wParam, lParam);
    }
    int controls = 0;

private:
    DuiLib::WindowUiManager m_manager;
    const std::string& m_xml;
    Run& m_run;
};

// Plain window procedure: paints one gray rectangle from (20,20) to (200,100) and passes every
// other message to the default procedure.
LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc{20, 20, 200, 100};
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Dispatches whatever is still queued after DestroyWindow so the next run starts with an empty
// message queue.
void DrainMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int MeasureToolkit(int runs)
{
    // The instance handle is set before any window is created, because the windows of every run
    // need it.
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    const std::string xml = BenchLayout();
    std::vector<double> window, build, attach, paint, repaint, total;
    int controls = 0;
    for (int i = 0; i < runs; ++i) {
        Run run;
        BenchWindow bench(xml, run);
        const double start = NowMs();
        // Width and height 0 are passed; the window takes its size from the layout when the root
        // control is attached.
        HWND hwnd = bench.CreateNativeWindow(nullptr, L"bench", WS_POPUP, 0, 40, 40, 0, 0);
        const double created = NowMs();
        if (!hwnd)
            return 1;
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        // UpdateWindow sends the pending paint at once, so this interval covers showing the window
        // and painting it the first time.
        UpdateWindow(hwnd);
        run.paint = NowMs() - created;
        // FALSE invalidates the whole client area without asking for the background to be erased;
        // the repaint timed next is a full paint of a window that is already up.
        InvalidateRect(hwnd, nullptr, FALSE);
        const double again = NowMs();
        UpdateWindow(hwnd);
        run.repaint = NowMs() - again;

        // Native creation alone: the whole creation time minus the build and attach that ran
        // inside WM_CREATE. Example: 12 ms total, 4 ms build and 3 ms attach give 5 ms.
        run.window = (created - start) - run.build - run.attach;
        // The control count is overwritten each run, so the printed count is from the last run.
        controls = bench.controls;
        DestroyWindow(hwnd);
        DrainMessages();
        window.push_back(run.window);
        build.push_back(run.build);
        attach.push_back(run.attach);
        paint.push_back(run.paint);
        repaint.push_back(run.repaint);
        // Total leaves out the native window time: it is only build, attach and first paint.
        total.push_back(run.build + run.attach + run.paint);
    }
    std::printf("toolkit controls=%d runs=%d window_ms=%.2f build_ms=%.2f attach_ms=%.2f paint_ms=%.2f "
                "repaint_ms=%.2f build_plus_first_paint_ms=%.2f peak_working_set_mb=%.1f\n",
                controls, runs, Median(window), Median(build), Median(attach), Median(paint), Median(repaint),
                Median(total), PeakWorkingSetMb());
    return 0;
}

int MeasureBare(int runs)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"BareBench";
    // The class is registered once, before the loop, and every run creates a window of this class.
    RegisterClassExW(&wc);
    std::vector<double> window, paint, repaint;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMs();
        HWND hwnd = CreateWindowExW(0, L"BareBench", L"bare", WS_POPUP, 40, 40, kWidth, kHeight, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        const double created = NowMs();
        if (!hwnd)
            return 1;
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd);
        paint.push_back(NowMs() - created);
        window.push_back(created - start);
        // TRUE asks for the background to be erased, so the repaint also fills the window with the
        // class's white brush before the rectangle is drawn.
        InvalidateRect(hwnd, nullptr, TRUE);
        const double again = NowMs();
        UpdateWindow(hwnd);
        repaint.push_back(NowMs() - again);
        DestroyWindow(hwnd);
        DrainMessages();
    }
    std::printf("bare runs=%d window_ms=%.2f paint_ms=%.2f repaint_ms=%.2f peak_working_set_mb=%.1f\n", runs,
                Median(window), Median(paint), Median(repaint), PeakWorkingSetMb());
    return 0;
}

// The rows of a meeting list: a container row with a time, a number, a topic and a button.
std::unique_ptr<DuiLib::CListContainerElementUI> MakeListRow(int index)
{
    // Each row is 41 px high and holds one horizontal line with three 100 px labels and a 60 px
    // button.
    auto row = std::make_unique<DuiLib::CListContainerElementUI>();
    row->SetFixedHeight(41);
    auto* line = row->Add(std::make_unique<DuiLib::CHorizontalLayoutUI>());
    line->SetInset(RECT{12, 4, 12, 4});
    line->SetChildPadding(8);
    const std::wstring n = std::to_wstring(index);
    // The first label has the same text in every row; the other two carry the row index.
    for (const std::wstring& text : {std::wstring(L"2021-05-19 11:30"), L"123 456 " + n, L"Meeting " + n}) {
        auto* label = line->Add(std::make_unique<DuiLib::CLabelUI>());
        label->SetText(text);
        label->SetFixedWidth(100);
    }
    auto* enter = line->Add(std::make_unique<DuiLib::CButtonUI>());
    enter->SetText(L"Enter");
    enter->SetFixedWidth(60);
    enter->SetBkColor(0xFF179FF5);
    return row;
}

class ListBenchWindow : public DuiLib::CWindowWnd {
public:
    const wchar_t* WindowClassName() const override { return L"DuiLibListBench"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only an empty list is built here; MeasureList adds the rows after the window has been
        // shown.
        if (message == WM_CREATE) {
            manager.BindToWindow(m_hWnd);
            manager.AttachRootControl(manager.BuildLayoutFromText(
                R"(<Window size="420,600"><VerticalLayout><List name="list" vscrollbar="true" header="hidden"
                   itemhotbkcolor="#FFF8F8F8" itemselectedbkcolor="#FFE8F4FE"/></VerticalLayout></Window>)"));
            return 0;
        }
        LRESULT result = 0;
        if (manager.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallOriginalWindowProc(message, wParam, lParam);
    }
    DuiLib::WindowUiManager manager;
};

int MeasureList(int runs)
{
    constexpr int kRows = 1000;
    constexpr int kSteps = 40;
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    std::vector<double> add, first, scroll, jump, repaint;
    for (int i = 0; i < runs; ++i) {
        ListBenchWindow bench;
        HWND hwnd = bench.CreateNativeWindow(nullptr, L"list bench", WS_POPUP, 0, 40, 40, 0, 0);
        // The list is looked up after CreateNativeWindow, since the layout holding it is only
        // attached during WM_CREATE.
        auto* list = bench.manager.FindControlOf<DuiLib::CListUI>(L"list");
        if (!hwnd || !list)
            return 1;
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        // The empty list is painted before the clock starts, so the add time covers only adding
        // the rows.
        UpdateWindow(hwnd);
        double start = NowMs();
        for (int row = 0; row < kRows; ++row)
            list->Add(MakeListRow(row));
        add.push_back(NowMs() - start);
        start = NowMs();
        // The first layout and paint with all 1000 rows happen in this call, as the adds only
        // changed the tree.
        UpdateWindow(hwnd);
        first.push_back(NowMs() - start);
        // Wheel-sized steps, each laid out and painted.
        std::vector<double> steps;
        for (int step = 0; step < kSteps; ++step) {
            start = NowMs();
            // Each step moves the scroll position down 60 px. Over 40 steps that is 2400 px, about
            // 58 of the 41 px rows.
            list->SetScrollPos(SIZE{0, list->GetScrollPos().cy + 60});
            UpdateWindow(hwnd);
            steps.push_back(NowMs() - start);
        }
        // One value per run: the median of its 40 steps. The printed figure is the median of those
        // medians.
        scroll.push_back(Median(steps));
        start = NowMs();
        // Selects the last row, index 999; the time until the following UpdateWindow is reported
        // as the jump to the end.
        list->SelectItem(kRows - 1, false, false);
        UpdateWindow(hwnd);
        jump.push_back(NowMs() - start);
        InvalidateRect(hwnd, nullptr, FALSE);
        start = NowMs();
        UpdateWindow(hwnd);
        repaint.push_back(NowMs() - start);
        DestroyWindow(hwnd);
        DrainMessages();
    }
    std::printf("list rows=%d runs=%d add_ms=%.2f first_paint_ms=%.2f scroll_step_ms=%.2f jump_to_end_ms=%.2f "
                "repaint_ms=%.2f peak_working_set_mb=%.1f\n",
                kRows, runs, Median(add), Median(first), Median(scroll), Median(jump), Median(repaint),
                PeakWorkingSetMb());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // With no arguments the mode is toolkit and runs defaults to 15. A count that parses as 0 or
    // less, or is not a number, becomes 1 run.
    const std::string mode = argc > 1 ? argv[1] : "toolkit";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    if (mode == "bare")
        return MeasureBare(runs);
    if (mode == "toolkit")
        return MeasureToolkit(runs);
    if (mode == "list")
        return MeasureList(runs);
    // An unknown mode prints the usage line and exits with code 2.
    std::fprintf(stderr, "usage: toolkit_bench toolkit|bare|list [runs]\n");
    return 2;
}
