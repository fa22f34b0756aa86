#pragma once
// What the door, window and fireplace dialogs share, for their own files only.
#include "platform/dialog.h"
#include "platform/wintypes.h"

class opening;
class lobject;
class plan;
class devTrans3;
class viewScene;
struct firePreview;

namespace openingDlg {

// ---- the preview in control 19 ----
extern HWND gPreview;
// The preview's own view and scene (whose private model holds the opening alone), from the
// dialog's opening to its end.
extern devTrans3* gPreviewView;
extern viewScene* gPreviewScene;
// The free-standing fireplace's preview, which its caller paints.
extern const firePreview* gFreePreview;
// The internal error of painting without a preview: the window dialog's or the others'.
extern int gNoPreviewError;
void dropPreview();
void openPreview(HWND dlg, opening* o, int lift);
void registerOpeningPreview();
void repaintPreview(HWND dlg);
// Color... shows the preview in colour from then on.
void shadePreview(HWND dlg);
// Colours chosen with Color... take effect at once and outlive Cancel, so Cancel must still carry
// them into the 3D model and the other windows.
extern bool gColorsChanged;

// ---- the opening in its wall ----
void takeStretch(opening* o);
// The widest the opening may be, in sixteenths.
int widthMax16();
void keepInside(opening* o);
plan* dlgPlan();
// The opening as it was when its dialog opened, for the 3D update.
extern opening* gCopy;
void update3DPair(lobject* before, lobject* after);
void dropCopy(opening*& copy);
bool onFoundationFloor();
int runOpeningDlg(HINSTANCE inst, HWND owner, opening* o, const char* name, DLGPROC proc, int context);

// ---- the fields ----
bool showsMarker(HWND dlg, int id);
void fillCombo(HWND dlg, int id, const char* const* names, int n, int sel);
int comboSel(HWND dlg, int id);
void showItem(HWND dlg, int id, bool on);
void enableItem(HWND dlg, int id, bool on);

// One length field of a dialog: its bounds in sixteenths, whole inches or not, and its default.
struct sizeField {
  int min, max;
  bool wholeInches;
  bool mayDefault;
};

// What leaving a field asks for: nothing, a value, or the default.
enum class leave { nothing, value, toDefault };

// The common part of leaving a length field; value and isDefault are the field's stored state.
leave readField(HWND dlg, int id, const sizeField& f, int& value, bool& isDefault, int planDefault,
                int defaultMessage);

}  // namespace openingDlg
