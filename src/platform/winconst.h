/*
 * Holds compile-time constants only, so including it brings in no code and no state. The groups
 * reuse the same small numbers, so a value means something only beside its own group: 1 is
 * SIZE_MINIMIZED, WA_ACTIVE and BN_CLICKED's neighbour LBN_SELCHANGE alike. Some groups are bit
 * flags to be joined with | and tested with &, others are plain codes to be compared with ==. List
 * and combo messages are counted from WM_USER with an offset for each kind of control.
 */
#pragma once
// Numbers of the window world: messages, notifications, styles, keys and show commands, with the
// values the program's procedures were written against.
#include "platform/wintypes.h"

// Window messages.
constexpr UINT WM_NULL = 0x0000;
// The long parameter points to a CREATESTRUCT. An answer of -1 makes createWindowRec destroy the
// new window and return null.
constexpr UINT WM_CREATE = 0x0001;
// DestroyWindow sends it to a window before it destroys the children, so the procedure can still
// reach them.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
// The word parameter is a SIZE_ kind; the long parameter has the client width in its low word and
// the height in its high word. syncGeometry sends it only when the size differs from the last one
// sent.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_SETFONT = 0x0030;   // long parameter: the font, null for the system font (handles outgrow the word)
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
// A request, not the end: closing a framed window on the screen only posts this, and the window
// stays until DestroyWindow is called.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WININICHANGE = 0x001A;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
// createWindowRec sends it to a frame before WM_CREATE, so a procedure has to cope with it when
// nothing is set up yet.
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
// The long parameter points to a WINDOWPOS that the procedure may change; SetWindowPos acts on the
// values it finds there afterwards.
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// The word parameter is the timer id, the long parameter the TIMERPROC that was given to SetTimer.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
// ShowWindow sends it to the child's parent with the 16-bit handle word of the child, not its
// pointer, as the word parameter.
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_PALETTECHANGED = 0x0311;
// Start of the range for private messages; the control messages further down are counted from it.
constexpr UINT WM_USER = 0x0400;

// Size kinds of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE answers and hit codes.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTMENU = 5;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;

// Key-state flags of mouse messages (the word parameter).
constexpr WPARAM MK_LBUTTON = 0x0001;
// Single bits, so several can be set at once: the left button with Shift held gives 0x0005.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual keys.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
// The Alt key. VK_PRIOR and VK_NEXT below are Page Up and Page Down.
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
// The function keys run without a gap, so key n is VK_F1 + n - 1: F10 is 0x70 + 9 = 0x79.
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F2 = 0x71;
constexpr WPARAM VK_F3 = 0x72;
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F5 = 0x74;
constexpr WPARAM VK_F6 = 0x75;
constexpr WPARAM VK_F7 = 0x76;
constexpr WPARAM VK_F8 = 0x77;
constexpr WPARAM VK_F9 = 0x78;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_F11 = 0x7A;
constexpr WPARAM VK_F12 = 0x7B;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Shares its bit with WS_MAXIMIZEBOX, as WS_GROUP does with WS_MINIMIZEBOX. On a control in a
// dialog the bits steer the keyboard, on a framed window they give title-bar buttons, so the kind
// of window decides the reading.
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
// WS_BORDER and WS_DLGFRAME together. A test for a caption has to compare both bits, as a plain
// border alone already makes the & nonzero.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_DISABLED = 0x08000000;
// createWindowRec acts on it last, after WM_CREATE has succeeded and the first size has been sent.
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
// With this bit set, CreateWindow takes its menu argument as the child's id.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
// The parts add up to 0x00CF0000.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int>(0x8000) - 0x10000;  // -32768, as a 16-bit int

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
// Shows an MDI child without sending WM_MDIACTIVATE. SW_MINIMIZE holds that message back too,
// while SW_SHOWMINIMIZED does not.
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags and placements.
constexpr UINT SWP_NOSIZE = 0x0001;
// The NO flags switch parts off: with flags of 0, SetWindowPos moves, sizes and restacks the
// window.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Scroll bars: which bar, and the codes of WM_HSCROLL and WM_VSCROLL.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
constexpr WPARAM SB_LINEUP = 0;
// The horizontal and vertical names share one number for each action; the message, WM_HSCROLL or
// WM_VSCROLL, tells the direction.
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;

// Control notifications (high word of WM_COMMAND's long parameter).
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DOUBLECLICKED = 5;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
// List and combo codes overlap, 1 and 2 standing in both, so a handler needs to know the sender as
// well as the code.
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_EDITCHANGE = 5;

// Button states.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// Button, list and combo messages.
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT EM_SETSEL = WM_USER + 1 + 0x100;  // kept apart from BM_SETCHECK
// List messages sit 0x200 above WM_USER and combo messages 0x300, which keeps equal small offsets
// apart: LB_ADDSTRING is 0x601 and CB_ADDSTRING is 0x703.
constexpr UINT LB_ADDSTRING = WM_USER + 1 + 0x200;
constexpr UINT LB_INSERTSTRING = WM_USER + 2 + 0x200;
constexpr UINT LB_DELETESTRING = WM_USER + 3 + 0x200;
constexpr UINT LB_RESETCONTENT = WM_USER + 5 + 0x200;
constexpr UINT LB_SETSEL = WM_USER + 6 + 0x200;
constexpr UINT LB_SETCURSEL = WM_USER + 7 + 0x200;
constexpr UINT LB_GETSEL = WM_USER + 8 + 0x200;
constexpr UINT LB_GETCURSEL = WM_USER + 9 + 0x200;
constexpr UINT LB_GETTEXT = WM_USER + 10 + 0x200;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11 + 0x200;
constexpr UINT LB_GETCOUNT = WM_USER + 12 + 0x200;
constexpr UINT LB_SELECTSTRING = WM_USER + 13 + 0x200;
constexpr UINT LB_FINDSTRING = WM_USER + 16 + 0x200;
constexpr UINT LB_SETITEMDATA = WM_USER + 27 + 0x200;
constexpr UINT LB_GETITEMDATA = WM_USER + 26 + 0x200;
constexpr UINT CB_GETEDITSEL = WM_USER + 0 + 0x300;
constexpr UINT CB_LIMITTEXT = WM_USER + 1 + 0x300;
constexpr UINT CB_ADDSTRING = WM_USER + 3 + 0x300;
constexpr UINT CB_DELETESTRING = WM_USER + 4 + 0x300;
constexpr UINT CB_GETCOUNT = WM_USER + 6 + 0x300;
constexpr UINT CB_GETCURSEL = WM_USER + 7 + 0x300;
constexpr UINT CB_GETLBTEXT = WM_USER + 8 + 0x300;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9 + 0x300;
constexpr UINT CB_INSERTSTRING = WM_USER + 10 + 0x300;
constexpr UINT CB_RESETCONTENT = WM_USER + 11 + 0x300;
constexpr UINT CB_FINDSTRING = WM_USER + 12 + 0x300;
constexpr UINT CB_SELECTSTRING = WM_USER + 13 + 0x300;
constexpr UINT CB_SETCURSEL = WM_USER + 14 + 0x300;
constexpr UINT CB_SETITEMDATA = WM_USER + 17 + 0x300;
constexpr UINT CB_GETITEMDATA = WM_USER + 16 + 0x300;
// Negative because 0 is a valid index, that of the first item.
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT CB_ERR = -1;

// Owner-drawn items: actions and states of WM_DRAWITEM.
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODA_SELECT = 2;
constexpr UINT ODA_FOCUS = 4;
constexpr UINT ODS_SELECTED = 1;
constexpr UINT ODS_FOCUS = 0x10;

// Menu flags.
constexpr UINT MF_BYCOMMAND = 0x0000;
// The flags with value 0 cannot be tested with &. MF_BYCOMMAND is the absence of this bit, and
// MF_UNCHECKED the absence of MF_CHECKED.
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_SYSMENU = 0x2000;

// Cursors of the system, by number (LoadCursor with a null instance).
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_UPARROW = 32516;
constexpr UINT IDC_SIZE = 32640;
constexpr UINT IDC_ICON = 32641;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
