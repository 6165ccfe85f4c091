// SPDX-License-Identifier: MIT
#include "shell/Main.h"

#include "presentation/ClockFaces.h"

#include <QContextMenuEvent>

#include <variant>

namespace tervalo {

namespace {

// Text colour of the maxima, the clock, the current conditions and the city name.
const QColor White(Qt::white);
// Text colour of the minima and the day names, drawn dimmer than the white texts.
const QColor Silver(0xC0, 0xC0, 0xC0);

// One label of the window. `control` points at the TForm1 member that receives the created label,
// so one loop in createControls can fill every field. Trailing fields are given by position, so a
// later default can be changed only by also giving every earlier one, as the day names and the
// clock do.
struct LabelSpec {
    TLabel *TForm1::*control;
    const char *name;
    QRect geometry;
    int fontPixels;
    QColor colour;
    QString text;
    bool autoSize = true;
    bool visible = true;
    // A bit set of mouse roles passed to setControlEvents: most entries use Drags, some add
    // TopCentre or OpensTownPage, MainCloud has SwitchesPanel alone and sepLabel has 0, no role at
    // all.
    int events = Drags;
};

// One picture of the window, filled in by createControls like LabelSpec; the five cloud pictures
// start hidden and show a hand cursor.
struct PictureSpec {
    TImage *TForm1::*control;
    const char *name;
    QRect geometry;
    bool visible = true;
    bool handCursor = false;
    int events = Drags;
};

// A control of the window in drawing order: a later one is drawn over an earlier one.
using ControlSpec = std::variant<LabelSpec, PictureSpec>;

// Shared by the ten maximum and minimum labels of the five-day panel.
const QString Placeholder = QStringLiteral("+99");

// The window's controls at their design places, fonts and texts. The texts are placeholders
// until the first forecast reading, except for the two first day names.
// clang-format off
const ControlSpec DesignControls[] = {
    // Labels: {left, top, width, height}, font height in pixels, colour, text, self-sizing, visible,
    // mouse. Pictures: {left, top, width, height}, visible, hand cursor, mouse.
    PictureSpec{&TForm1::AddBackground,  "AddBackground",  {0, 184, 500, 51}},
    PictureSpec{&TForm1::MainBackground, "MainBackground", {0, 24, 500, 150}},
    LabelSpec{&TForm1::TemLabel,         "TemLabel",       {284, 40, 63, 33},   27, White,  QStringLiteral("+15°")},
    LabelSpec{&TForm1::TempFlikLabel,    "TempFlikLabel",  {284, 40, 63, 33},   27, White,  QStringLiteral("+20°"), true, false},
    LabelSpec{&TForm1::WindLabel,        "WindLabel",      {284, 87, 30, 13},   11, White,  QStringLiteral("12 м/с")},
    LabelSpec{&TForm1::HumidityLabel,    "HumidityLabel",  {284, 103, 23, 13},  11, White,  QStringLiteral("20%")},
    LabelSpec{&TForm1::CloudLabel,       "CloudLabel",     {284, 151, 148, 16}, 13, White,  QStringLiteral("Кратковременный дождь")},
    LabelSpec{&TForm1::WindRumbLabel,    "WindRumbLabel",  {318, 87, 16, 13},   11, White,  QStringLiteral("ссв")},
    LabelSpec{&TForm1::CurrentMax,       "CurrentMax",     {78, 192, 20, 13},   11, White,  Placeholder},
    LabelSpec{&TForm1::CurrentMin,       "CurrentMin",     {78, 210, 20, 13},   11, Silver, Placeholder},
    LabelSpec{&TForm1::TomorrowMax,      "TomorrowMax",    {170, 192, 20, 13},  11, White,  Placeholder},
    LabelSpec{&TForm1::TomorrowMin,      "TomorrowMin",    {170, 210, 20, 13},  11, Silver, Placeholder},
    LabelSpec{&TForm1::ThreeMax,         "ThreeMax",       {262, 192, 20, 13},  11, White,  Placeholder},
    LabelSpec{&TForm1::ThreeMin,         "ThreeMin",       {262, 210, 20, 13},  11, Silver, Placeholder},
    LabelSpec{&TForm1::FourMax,          "FourMax",        {361, 192, 20, 13},  11, White,  Placeholder},
    LabelSpec{&TForm1::FourMin,          "FourMin",        {361, 210, 20, 13},  11, Silver, Placeholder},
    LabelSpec{&TForm1::FifthMax,         "FifthMax",       {459, 192, 20, 13},  11, White,  Placeholder},
    LabelSpec{&TForm1::FifthMin,         "FifthMin",       {459, 210, 20, 13},  11, Silver, Placeholder},
    LabelSpec{&TForm1::DateLabel,        "DateLabel",      {16, 151, 146, 16},  13, White,  QStringLiteral("понедельник, 20 августа")},
    // The day names keep a fixed size and are centred over their columns.
    LabelSpec{&TForm1::CurrentDay,       "CurrentDay",     {16, 220, 82, 13},   11, Silver, QStringLiteral("сегодня"), false},
    LabelSpec{&TForm1::TommorowDay,      "TommorowDay",    {108, 220, 82, 13},  11, Silver, QStringLiteral("завтра"), false},
    LabelSpec{&TForm1::ThreeDay,         "ThreeDay",       {200, 220, 82, 13},  11, Silver, QStringLiteral("ThreeDay"), false},
    LabelSpec{&TForm1::FourDay,          "FourDay",        {295, 220, 86, 13},  11, Silver, QStringLiteral("FourDay"), false},
    LabelSpec{&TForm1::FifthDay,         "FifthDay",       {397, 220, 82, 13},  11, Silver, QStringLiteral("FifthDay"), false},
    LabelSpec{&TForm1::CityNameLabel,    "CityNameLabel",  {284, 125, 82, 25},  21, White,  QStringLiteral("Москва")},
    PictureSpec{&TForm1::Hours,          "Hours",          {8, -5, 135, 150},   true,  false, Drags | TopCentre},
    PictureSpec{&TForm1::Minutes,        "Minutes",        {144, -5, 135, 150}, true,  false, Drags | TopCentre},
    PictureSpec{&TForm1::CurrentClouds,  "CurrentClouds",  {16, 175, 60, 55},   false, true,  Drags | OpensTownPage},
    PictureSpec{&TForm1::TomorrowClouds, "TomorrowClouds", {108, 175, 60, 55},  false, true,  Drags | OpensTownPage},
    PictureSpec{&TForm1::ThreeClouds,    "ThreeClouds",    {200, 175, 60, 55},  false, true,  Drags | OpensTownPage},
    PictureSpec{&TForm1::FourClouds,     "FourClouds",     {295, 175, 60, 55},  false, true,  Drags | OpensTownPage},
    PictureSpec{&TForm1::FifthClouds,    "FifthClouds",    {397, 175, 60, 55},  false, true,  Drags | OpensTownPage},
    LabelSpec{&TForm1::ModernClock,      "ModernClock",    {10, -8, 562, 160},  147, White, QStringLiteral("20:08"), false, false, Drags | TopCentre},
    PictureSpec{&TForm1::MainCloud,      "MainCloud",      {300, 0, 220, 210},  true,  true,  SwitchesPanel},
    LabelSpec{&TForm1::sepLabel,         "sepLabel",       {184, 152, 6, 16},   13, White,  QStringLiteral("|"), true, false, 0},
};
// clang-format on

} // namespace

// IdHTTP1 is built from the parameter, not the member: it is declared earlier in the class, so it
// is initialised before `context`.
TForm1::TForm1(AppContext &context)
    : IdHTTP1(context.transferLimits())
    , context(context)
    , shared(context.shared)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tervalo"));
    // Without a frame and with a translucent background, only what the controls paint is seen.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setGeometry(0, 0, DesignWidth, DesignHeight);
    // Controls come before faceShape, menus and timers, and the menus come before the tray icon,
    // whose context menu is PopupMenu2.
    createControls();
    faceShape = new FaceShape(*this);
    createMenus();
    createTimers();
    TrayIcon1 = new TrayIcon(context.title, QStringLiteral("Tervalo"), this);
    TrayIcon1->setContextMenu(PopupMenu2);
    // Routed through context.errors, so an exception thrown by the click handler is reported and
    // the program goes on instead of leaving the event loop.
    connect(TrayIcon1, &TrayIcon::clicked, this,
            context.errors.guarded([this] { TrayIcon1Click(); }));
}

TForm1::~TForm1()
{
    // Guarded because an exception leaving a destructor would end the program.
    context.errors.guard([this] { FormDestroy(); });
}

void TForm1::createControls()
{
    // The steps every control shares. Installing this window as the event filter sends each
    // control's mouse events through TForm1::eventFilter, where its role bits are read.
    const auto prepare = [this](QWidget *control, const char *name, QRect geometry, bool visible,
                                int events) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(geometry);
        control->setVisible(visible);
        setControlEvents(control, events);
        control->installEventFilter(this);
    };
    // Children are created in array order, and Qt stacks a later sibling over an earlier one,
    // which is how the array's drawing order takes effect.
    for (const ControlSpec &spec : DesignControls) {
        if (const auto *label = std::get_if<LabelSpec>(&spec)) {
            // Comparing member pointers picks out the one label that is a ClockLabel.
            auto *control = label->control == &TForm1::ModernClock
                                ? new ClockLabel(label->text, this)
                                : new TLabel(label->text, this);
            // Self-sizing stays off while geometry, font and palette are set; the spec's choice is
            // applied last, after all of them.
            control->setAutoSize(false);
            prepare(control, label->name, label->geometry, label->visible, label->events);
            // Starting from the window's font keeps its family and changes only the size, e.g. 21
            // px for CityNameLabel.
            QFont font = this->font();
            font.setPixelSize(label->fontPixels);
            control->setFont(font);
            QPalette palette = control->palette();
            // WindowText is the palette role a label draws its text with.
            palette.setColor(QPalette::WindowText, label->colour);
            control->setPalette(palette);
            control->setAutoSize(label->autoSize);
            this->*label->control = control;
        } else {
            const auto &picture = std::get<PictureSpec>(spec);
            auto *control = new TImage(this);
            prepare(control, picture.name, picture.geometry, picture.visible, picture.events);
            if (picture.handCursor)
                control->setCursor(Qt::PointingHandCursor);
            this->*picture.control = control;
        }
    }
    // The lambda takes a copy of the label's font, makes it bold and hands it back.
    CityNameLabel->setFont([font = CityNameLabel->font()]() mutable {
        font.setBold(true);
        return font;
    }());
    for (TLabel *centred : {CurrentDay, TommorowDay, ThreeDay, FourDay, FifthDay})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The clock replaces the window's family set in the loop with its own, at the same 147 px its
    // spec gives.
    QFont clockFont(QStringLiteral("Roboto Condensed Light"));
    clockFont.setPixelSize(147);
    ModernClock->setFont(clockFont);
    ModernClock->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Every item's triggered signal runs the item's stored handler through chosenInMenu, guarded by
// context.errors. An item made without a handler (N1, MenuSetttings, N4) gets an empty Handler
// here. The menu owns the item as its parent.
MenuItem *TForm1::addItem(QMenu *menu, const char *name, const QString &caption,
                          MenuItem::Handler handler)
{
    auto *item = new MenuItem(QLatin1String(name), caption, menu);
    item->setHandler(std::move(handler));
    connect(item, &QAction::triggered, this,
            context.errors.guarded([item] { item->chosenInMenu(); }));
    menu->addAction(item);
    return item;
}

void TForm1::createMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    UpdateClick = addItem(PopupMenu1, "UpdateClick", QStringLiteral("Обновить"),
                          [this](MenuItem &) { UpdateClickClick(); });
    UpdateInClock = addItem(PopupMenu1, "UpdateInClock", QStringLiteral("Обновить"),
                            [this](MenuItem &) { UpdateInClockClick(); });
    // Starts hidden. Both update items share one caption but call different handlers.
    UpdateInClock->setVisible(false);
    OnTopMode = addItem(PopupMenu1, "OnTopMode", QStringLiteral("Поверх всех окон"),
                        [this](MenuItem &) { OnTopModeClick(); });
    // OnTopMode and AddPanel carry a check mark as well as a handler.
    OnTopMode->setCheckable(true);
    AddPanel = addItem(PopupMenu1, "AddPanel", QStringLiteral("Отображать панель с прогнозом"),
                       [this](MenuItem &) { AddPanelClick(); });
    AddPanel->setCheckable(true);
    N1 = addItem(PopupMenu1, "N1", QStringLiteral("-"));
    MenuSetttings = addItem(PopupMenu1, "MenuSetttings", QStringLiteral("Настройки"));
    CloseProg = addItem(PopupMenu1, "CloseProg", QStringLiteral("Выход"),
                        [this](MenuItem &) { CloseProgClick(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The tray menu's items call run() on the matching items of PopupMenu1, so both menus do
    // whatever those items do when chosen.
    N3 = addItem(PopupMenu2, "N3", QStringLiteral("Настройки"),
                 [this](MenuItem &) { MenuSetttings->run(); });
    N4 = addItem(PopupMenu2, "N4", QStringLiteral("-"));
    N2 = addItem(PopupMenu2, "N2", QStringLiteral("Выход"),
                 [this](MenuItem &) { CloseProg->run(); });

    // An open menu takes the release that would have ended a drag.
    for (QMenu *menu : {PopupMenu1, PopupMenu2})
        connect(menu, &QMenu::aboutToShow, this, [this] { dragOffset.reset(); });
}

void TForm1::createTimers()
{
    // Builds one named timer whose tick calls the given member function through a member pointer,
    // guarded like the menu items.
    const auto timer = [this](const char *name, void (TForm1::*handler)()) {
        auto *created = new WindowTimer(this);
        created->setObjectName(QLatin1String(name));
        connect(created, &WindowTimer::tick, this,
                context.errors.guarded([this, handler] { (this->*handler)(); }));
        return created;
    };
    Clock = timer("Clock", &TForm1::ClockTimer);
    AutoUpdate = timer("AutoUpdate", &TForm1::AutoUpdateTimer);
    TimerModern = timer("TimerModern", &TForm1::TimerModernTimer);
    AutoCheckInet = timer("AutoCheckInet", &TForm1::AutoCheckInetTimer);
    AutoUpdate->holdTicksDuring(context.network);
    AutoCheckInet->holdTicksDuring(context.network);
    // alignToClock makes ticks fall just after each boundary of the system clock's period. The
    // tests show that with a one-second period, each tick comes under 200 ms after the second.
    Clock->alignToClock(context.platform, CardsTickPeriod);
    // The text clock's period follows the current ClockFormat. setClockFormat changes both
    // together later.
    TimerModern->alignToClock(context.platform, tickPeriodOf(shared.ClockFormat));
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // Opens at the global position of the click without blocking. Opening it resets any drag, by
    // the aboutToShow connection made in createMenus.
    PopupMenu1->popup(event->globalPos());
}

// Closing the main window ends the program.
void TForm1::closeEvent(QCloseEvent *event)
{
    // The request is honoured only once the main loop runs, so a close during a modal box does not
    // end that box.
    context.end.request();
    QWidget::closeEvent(event);
}

// The show handler runs just before the window first appears, so the taskbar choice is made
// while the window can still change its kind without being re-created.
void TForm1::setVisible(bool visible)
{
    // shownOnce makes FormShow run only on the first show, so hiding and showing the window later
    // does not run it again. It runs before QWidget::setVisible, so the window is not yet shown
    // when it does.
    if (visible && !shownOnce) {
        shownOnce = true;
        context.errors.guard([this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

} // namespace tervalo
