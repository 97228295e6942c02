#include "controls/CUxThemeLoader.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstring>

using namespace treeview;
using HTHEME = CUxThemeLoader::HTHEME;
using HRESULT = CUxThemeLoader::HRESULT;
using Proc = CUxThemeLoader::Proc;

CUxThemeLoader theUxTheme;

namespace {

// An open theme: the style that draws the classes asked for.
struct ThemeData {
    QStyle* style;
};

bool HasStyle()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr && QApplication::style() != nullptr;
}

HTHEME QtOpenThemeData(HWND, const QString& classList)
{
    if (!HasStyle())
        return nullptr;
    for (const QString& name : classList.split(';'))
        if (name.trimmed().compare("BUTTON", Qt::CaseInsensitive) == 0)
            return new ThemeData {QApplication::style()};
    return nullptr;
}

HRESULT QtCloseThemeData(HTHEME theme)
{
    if (theme == nullptr)
        return CUxThemeLoader::E_INVALIDARG;
    delete static_cast<ThemeData*>(theme);
    return CUxThemeLoader::S_OK;
}

HRESULT QtDrawThemeBackground(HTHEME theme, QPainter* dc, int part, int state, const RECT* rect, const RECT* clip)
{
    if (theme == nullptr || dc == nullptr || rect == nullptr)
        return CUxThemeLoader::E_INVALIDARG;
    if (part != CUxThemeLoader::BP_CHECKBOX || state < 1 || state > 12)
        return CUxThemeLoader::E_NOTIMPL;
    // States run in fours: normal, hot, pressed, disabled; unchecked, checked, mixed.
    const int look = (state - 1) % 4;
    const int kind = (state - 1) / 4;
    QStyleOptionButton option;
    option.rect = rect->ToQRect();
    option.palette = QApplication::palette();
    option.state = kind == 0 ? QStyle::State_Off : kind == 1 ? QStyle::State_On : QStyle::State_NoChange;
    if (look != 3)
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    if (look == 1)
        option.state |= QStyle::State_MouseOver;
    if (look == 2)
        option.state |= QStyle::State_Sunken;
    dc->save();
    if (clip != nullptr)
        dc->setClipRect(clip->ToQRect(), Qt::IntersectClip);
    static_cast<ThemeData*>(theme)->style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, dc, nullptr);
    dc->restore();
    return CUxThemeLoader::S_OK;
}

HRESULT QtDrawThemeEdge(HTHEME theme, QPainter* dc, int, int, const RECT* rect, UINT, UINT, RECT* contentRect)
{
    if (theme == nullptr || dc == nullptr || rect == nullptr)
        return CUxThemeLoader::E_INVALIDARG;
    // The style draws a part with its edge at once; the edge adds nothing.
    if (contentRect != nullptr)
        *contentRect = *rect;
    return CUxThemeLoader::S_OK;
}

// A theme is active, and the application themed, whenever a style draws the controls.
BOOL QtStyleDrawsControls()
{
    return HasStyle() ? TRUE : FALSE;
}

// Stand-by answers.
HTHEME ThemeFallbackZeroHandle(HWND, const QString&) { return nullptr; }
BOOL ThemeFallbackZero() { return FALSE; }
HRESULT ThemeFallbackFailClose(HTHEME) { return CUxThemeLoader::E_FAIL; }
HRESULT ThemeFallbackFailBackground(HTHEME, QPainter*, int, int, const RECT*, const RECT*) { return CUxThemeLoader::E_FAIL; }
HRESULT ThemeFallbackFailEdge(HTHEME, QPainter*, int, int, const RECT*, UINT, UINT, RECT*) { return CUxThemeLoader::E_FAIL; }

template <typename F>
Proc AsProc(F function)
{
    return reinterpret_cast<Proc>(function);
}

}  // namespace

struct CUxThemeLoader::Library {
    const char* name;
    struct Entry {
        const char* name;
        Proc address;
    };
    Entry entries[6];
};

namespace {

const CUxThemeLoader::Library kQtTheme {
    "UxTheme.dll",
    {{"OpenThemeData", AsProc(&QtOpenThemeData)},
     {"CloseThemeData", AsProc(&QtCloseThemeData)},
     {"DrawThemeBackground", AsProc(&QtDrawThemeBackground)},
     {"DrawThemeEdge", AsProc(&QtDrawThemeEdge)},
     {"IsThemeActive", AsProc(&QtStyleDrawsControls)},
     {"IsAppThemed", AsProc(&QtStyleDrawsControls)}},
};

template <typename F>
F Bind(const CUxThemeLoader& loader, Proc& cache, const char* name, F fallback)
{
    if (cache == nullptr)
        cache = loader.GetProc(name, AsProc(fallback));
    return reinterpret_cast<F>(cache);
}

}  // namespace

CUxThemeLoader::CUxThemeLoader(const char* libraryName)
{
    if (libraryName != nullptr && std::strcmp(libraryName, kQtTheme.name) == 0)
        module_ = &kQtTheme;
}

CUxThemeLoader::~CUxThemeLoader()
{
    module_ = nullptr;
}

Proc CUxThemeLoader::GetProc(const char* name, Proc fallback) const
{
    if (module_ == nullptr || name == nullptr)
        return fallback;
    for (const Library::Entry& entry : module_->entries)
        if (std::strcmp(entry.name, name) == 0)
            return entry.address;
    return fallback;
}

HTHEME CUxThemeLoader::OpenThemeData(HWND window, const QString& classList)
{
    return Bind(*this, openThemeData_, "OpenThemeData", &ThemeFallbackZeroHandle)(window, classList);
}

HRESULT CUxThemeLoader::CloseThemeData(HTHEME theme)
{
    return Bind(*this, closeThemeData_, "CloseThemeData", &ThemeFallbackFailClose)(theme);
}

HRESULT CUxThemeLoader::DrawThemeBackground(HTHEME theme, QPainter* dc, int part, int state, const RECT* rect,
                                            const RECT* clip)
{
    return Bind(*this, drawThemeBackground_, "DrawThemeBackground", &ThemeFallbackFailBackground)(theme, dc, part, state,
                                                                                                   rect, clip);
}

HRESULT CUxThemeLoader::DrawThemeEdge(HTHEME theme, QPainter* dc, int part, int state, const RECT* rect, UINT edge,
                                      UINT flags, RECT* contentRect)
{
    return Bind(*this, drawThemeEdge_, "DrawThemeEdge", &ThemeFallbackFailEdge)(theme, dc, part, state, rect, edge, flags,
                                                                               contentRect);
}

BOOL CUxThemeLoader::IsThemeActive()
{
    return Bind(*this, isThemeActive_, "IsThemeActive", &ThemeFallbackZero)();
}

BOOL CUxThemeLoader::IsAppThemed()
{
    return Bind(*this, isAppThemed_, "IsAppThemed", &ThemeFallbackZero)();
}
