/*
 * Describes, as data, which text of a language file goes to which place in which window, and which
 * places take their text from another place. A read step names a section and key of the file, what
 * a missing key gives, and the target place; a copy step has no key and names a source place
 * instead. table() holds the main list, additions() a second one, and allSteps() joins them, main
 * list first, into the one list the loader runs. Places are built by small helpers that only
 * differ in the Target they set, and describe() turns a place into readable text for lists of
 * unresolved places. Each list is built once, on first use, and lives until the program ends.
 */
#include "options/relabel_table.h"

namespace relabel {

namespace {

// A missing key gives the control's built text, or empty text.
constexpr Missing Built = Missing::Built;
// None is the short name for Missing::Empty: a missing key writes empty text to the place instead
// of giving back the control's built text.
constexpr Missing None = Missing::Empty;

// A Place with only a window and a control name, so target and item keep the defaults the Place
// type gives them.
Place caption(const char *window, const char *control)
{
    return {window, control};
}
// The control is nullptr, which makes the place the window itself; describe() then shows the
// window name alone.
Place title(const char *window)
{
    return {window, nullptr, Target::WindowTitle};
}
// Hints go to the control's tooltip-style text rather than its caption, so a control can carry
// both a caption step and a hint step, as the Options check boxes do.
Place hint(const char *window, const char *control)
{
    return {window, control, Target::Hint};
}
// The page name stands in the control slot; the text is the caption of that page's tab, not of
// anything inside the page.
Place tab(const char *window, const char *page)
{
    return {window, page, Target::TabCaption};
}
// item is the index of the entry in the combo's list; fits() rejects the place when the index is
// out of range, so DFormat's Item0 to Item3 need at least four entries.
Place listItem(const char *window, const char *combo, int item)
{
    return {window, combo, Target::ListItem, item};
}

// Target::Name sets a name that is not shown, for controls whose own text cannot carry a label (a
// memo, a status panel, an edit box).
Place name(const char *window, const char *control)
{
    return {window, control, Target::Name};
}

// from is left empty: a read step takes its text from the file, never from another place.
Step read(const char *section, const char *key, Missing missing, Place to)
{
    return {section, key, missing, {}, to};
}
// Null section and key mark the step as a copy; Missing::Empty only fills the field, as no key is
// read. The text of `from` as it stands when the step runs goes to `to`.
Step copy(Place from, Place to)
{
    return {nullptr, nullptr, Missing::Empty, from, to};
}

// A menu item of the main window; most give empty text when their key is missing.
Step menu(const char *key, const char *item, Missing missing = None)
{
    // Every menu step reads the [General] section and writes a caption in the main window. One key
    // may feed several items: "Cut" goes to cut1 in the main menu, cut2 in the selection pop-up
    // and mcut1 in the message pop-up.
    return read("General", key, missing, caption("TForm1", item));
}

// The caption of an image-dialog control, copied into the same control of another dialog.
Step imageCopy(const char *window, const char *control)
{
    // The source is always the same control name in TImageF; for example imageCopy("TImageLinkF",
    // "Label1") copies TImageF/Label1 into TImageLinkF/Label1.
    return copy(caption("TImageF", control), caption(window, control));
}

// A page-toolbar button takes, as its hint, the caption of the menu item with its command.
Step toolHint(const char *button, const char *item)
{
    // For example toolHint("ToolButton8", "new1") takes the caption of menu item new1, as
    // [General] New set it, and makes it ToolButton8's hint, so one key names both the item and
    // the button.
    return copy(caption("TForm1", item), hint("TForm1", button));
}

// The order matters for copies: each copy step stands below the read steps that write its source
// (the DImage reads before imageCopy, the menu reads before toolHint, the Options check-box reads
// before their hint copies). If the steps run in list order, a copy moved above its source would
// pass on the text the source had before this file was applied.
std::vector<Step> build()
{
    // Missing::Built and Missing::Empty are mixed on purpose per entry: most menu items and the
    // browser toolbar hints go blank on a missing key, while Options, About, Settings and Font
    // keep their built text, as does each dialog's window title.
    return {
        // [Autor]: the language file's own author, shown in the Options dialog
        read("Autor", "Name", Built, caption("TOptionsF", "LabelAutor")),
        read("Autor", "Email", Built, caption("TOptionsF", "LabelEmail")),

        // [Options]
        read("Options", "Account", Built, caption("TOptionsF", "GroupBox1")),
        read("Options", "Other", Built, caption("TOptionsF", "GroupBox2")),
        read("Options", "Language", Built, caption("TOptionsF", "GroupBox3")),
        read("Options", "Window", Built, title("TOptionsF")),
        read("Options", "Login", Built, caption("TOptionsF", "Label1")),
        read("Options", "Password", Built, caption("TOptionsF", "Label2")),
        read("Options", "LoadImages", Built, caption("TOptionsF", "CheckBox1")),
        read("Options", "RefreshBrowser", Built, caption("TOptionsF", "CheckBox2")),
        read("Options", "Author", Built, caption("TOptionsF", "LabelAutor2")),
        read("Options", "E-mail", Built, caption("TOptionsF", "LabelEmail2")),
        read("Options", "Cancel", Built, caption("TOptionsF", "Button1")),
        read("Options", "OK", Built, caption("TOptionsF", "Button2")),

        // [General], first block: the main menu...
        menu("File", "file1"),
        menu("New", "new1"),
        menu("Nick", "Nick1"),
        menu("Open", "open1"),
        menu("Save", "save1"),
        menu("SaveAs", "saveas1"),
        menu("Convert", "Convert1"),
        menu("Close", "close1"),
        menu("Edit", "edit1"),
        menu("Undo", "undo1"),
        menu("Cut", "cut1"),
        menu("Copy", "copy1"),
        menu("Paste", "paste1"),
        menu("Delete", "delete1"),
        menu("Find", "find1"),
        menu("FindNext", "findnext1"),
        menu("Replace", "replace1"),
        menu("CopyAll", "CopyAll1"),
        menu("Clear", "clear1"),
        menu("SelectAll", "selectall1"),
        menu("Refresh", "refresh1"),
        menu("Insert", "insert1"),
        menu("Link", "Link1"),
        menu("LinkUser", "LinkUser1"),
        menu("LinkPath", "LinkPath1"),
        menu("LinkFile", "LinkFile1"),
        menu("LinkText", "Linktext1"),
        menu("Image", "Image1"),
        menu("ImageSize", "ImageSize1"),
        menu("ImageLink", "Imagelink1"),
        menu("RunLine", "runline1"),
        menu("BR", "br1"),
        menu("HR", "hr1"),
        menu("Color", "color1"),
        menu("Format", "Format1"),
        menu("Left", "left1"),
        menu("Center", "center1"),
        menu("Right", "right1"),
        menu("Justify", "justify1"),
        menu("FormatLine", "FormatLine1"),
        menu("Bold", "bold1"),
        menu("Itallic", "itallic1"),
        menu("Underline", "underline1"),
        menu("Strikeout", "strikeout1"),
        menu("Normal", "normal1"),
        menu("Light", "light1"),
        menu("Polybold", "polybold1"),
        menu("LineOnText", "lineontext1"),
        menu("Blink", "blink1"),
        menu("UndoFormat", "undoformat1"),
        // ...then the pop-up menus: page text with a selection (PopupMenuSel)...
        menu("Cut", "cut2"),
        menu("Copy", "copy2"),
        menu("Paste", "paste2"),
        menu("Delete", "delete2"),
        menu("Find", "find2"),
        menu("Link", "link2"),
        menu("RunLine", "runline2"),
        // ...page text without a selection (PopupMenuUnSel)...
        menu("Paste", "paste3"),
        menu("AddLink", "addlink1"),
        menu("AddImage", "addimage1"),
        menu("BR", "br2"),
        menu("SelectAll", "selectall2"),
        menu("Refresh", "refresh2"),
        menu("Undo", "undo2"),
        // ...and the message text (PopupMenu2)
        menu("Cut", "mcut1"),
        menu("Copy", "mcopy1"),
        menu("Paste", "mpaste1"),
        menu("Delete", "mdelete1"),
        menu("BR", "mbr1"),
        menu("SelectAll", "mselectall1"),
        menu("Undo", "mundo1"),

        // [Tab]
        read("Tab", "Editor", Built, tab("TForm1", "TabSheet2")),
        read("Tab", "Browser", Built, tab("TForm1", "TabSheet3")),
        read("Tab", "Message", Built, tab("TForm1", "TabSheet4")),

        // [Browser]: the site browser's toolbar
        read("Browser", "Back", None, hint("TForm1", "ToolButton19")),
        read("Browser", "Forward", None, hint("TForm1", "ToolButton21")),
        read("Browser", "Refresh", None, hint("TForm1", "ToolButton4")),
        read("Browser", "Stop", None, hint("TForm1", "ToolButton5")),
        read("Browser", "Home", None, hint("TForm1", "ToolButton6")),
        read("Browser", "Go", None, hint("TForm1", "ToolButton1")),

        // [General], second block
        menu("WordWrap", "WordWrap1"),
        menu("ReadOnly", "readonly1"),
        menu("Browser", "browser1"),
        menu("VisStBar", "visstbar1"),
        menu("Options", "options1", Built),
        menu("Help", "help1"),
        menu("HomePage", "homepage1"),
        menu("PersonalPage", "personalpage1"),
        menu("About", "about1", Built),
        menu("Settings", "settings1", Built),
        menu("Font", "font1", Built),

        // [DAbout]
        read("DAbout", "Window", Built, title("TAboutF")),
        read("DAbout", "Site", Built, caption("TAboutF", "Label10")),
        read("DAbout", "Home", Built, caption("TAboutF", "Label11")),
        read("DAbout", "SendError", Built, caption("TAboutF", "Button2")),
        read("DAbout", "Close", Built, caption("TAboutF", "Button1")),

        // [DFinish]
        read("DFinish", "Window", Built, title("TFinishF")),
        read("DFinish", "Text", Built, caption("TFinishF", "Label1")),
        read("DFinish", "Help", Built, caption("TFinishF", "Label2")),

        // [DFormat]
        read("DFormat", "Window", Built, title("TFormatF")),
        read("DFormat", "Text", Built, caption("TFormatF", "sLabel1")),
        read("DFormat", "Align", Built, caption("TFormatF", "sLabel2")),
        read("DFormat", "ColorBg", Built, caption("TFormatF", "sColorSelect1")),
        read("DFormat", "ColorText", Built, caption("TFormatF", "sColorSelect2")),
        read("DFormat", "Item0", Built, listItem("TFormatF", "sComboBox1", 0)),
        read("DFormat", "Item1", Built, listItem("TFormatF", "sComboBox1", 1)),
        read("DFormat", "Item2", Built, listItem("TFormatF", "sComboBox1", 2)),
        read("DFormat", "Item3", Built, listItem("TFormatF", "sComboBox1", 3)),

        // [DImage]
        read("DImage", "Window", Built, title("TImageF")),
        read("DImage", "Window", Built, title("TImageWidthF")),
        read("DImage", "Window2", Built, title("TImageLinkF")),
        read("DImage", "ID", Built, caption("TImageF", "Label1")),
        read("DImage", "Format", Built, caption("TImageF", "Label4")),
        read("DImage", "Caption", Built, caption("TImageF", "Label7")),
        read("DImage", "OrigSize", Built, caption("TImageF", "CheckBox2")),
        read("DImage", "Preview", Built, caption("TImageF", "sGroupBox1")),
        read("DImage", "UsePreview", Built, caption("TImageF", "CheckBox1")),
        read("DImage", "Link", Built, caption("TImageLinkF", "Label2")),
        read("DImage", "Width", Built, caption("TImageWidthF", "Label2")),

        // The other two image dialogs share four captions with the plain one.
        imageCopy("TImageLinkF", "Label1"),
        imageCopy("TImageLinkF", "Label4"),
        imageCopy("TImageLinkF", "Label7"),
        imageCopy("TImageLinkF", "CheckBox2"),
        imageCopy("TImageWidthF", "Label1"),
        imageCopy("TImageWidthF", "Label4"),
        imageCopy("TImageWidthF", "Label7"),
        imageCopy("TImageWidthF", "CheckBox2"),

        // [DLink]
        read("DLink", "Window", Built, title("TLinkF")),
        read("DLink", "Text", Built, caption("TLinkF", "Label1")),
        read("DLink", "Adress", Built, caption("TLinkF", "Label2")),
        read("DLink", "Preview", Built, caption("TLinkF", "Label3")),

        // [DNick]
        read("DNick", "Window", Built, title("TNickF")),
        read("DNick", "Add", Built, caption("TNickF", "Button5")),
        read("DNick", "Delete", Built, caption("TNickF", "Button4")),
        read("DNick", "Up", Built, caption("TNickF", "Button3")),
        read("DNick", "Down", Built, caption("TNickF", "Button6")),
        read("DNick", "CText", None, caption("TNickF", "ColorText")),
        read("DNick", "CBg", None, caption("TNickF", "ColorBg")),
        read("DNick", "CBrowser", None, caption("TNickF", "ColorWB")),
        read("DNick", "Preview", None, caption("TNickF", "Label1")),
        read("DNick", "Tags", None, caption("TNickF", "Label2")),
        read("DNick", "Copy", None, caption("TNickF", "Button2")),
        read("DNick", "Close", None, caption("TNickF", "Button1")),

        // [DRunLine]
        read("DRunLine", "Window", Built, title("TRunLineF")),
        read("DRunLine", "Text", None, caption("TRunLineF", "Label6")),
        read("DRunLine", "Type", None, caption("TRunLineF", "Label1")),
        read("DRunLine", "CText", None, caption("TRunLineF", "Label2")),
        read("DRunLine", "CBg", None, caption("TRunLineF", "Label3")),
        read("DRunLine", "Position", None, caption("TRunLineF", "Label4")),
        read("DRunLine", "Lenght", None, caption("TRunLineF", "Label5")),

        // [Common]: help labels, OK and Cancel. Five dialogs' Cancel buttons read "Text";
        // only the line-format dialog's reads "Cancel".
        read("Common", "Help", Built, caption("TFormatF", "sWebLabel1")),
        read("Common", "Help", Built, caption("TImageF", "sWebLabel1")),
        read("Common", "Help", Built, caption("TImageLinkF", "sWebLabel1")),
        read("Common", "Help", Built, caption("TImageWidthF", "sWebLabel1")),
        read("Common", "Help", Built, caption("TLinkF", "sWebLabel1")),
        read("Common", "Help", Built, caption("TNickF", "sWebLabel1")),
        read("Common", "Help", Built, caption("TRunLineF", "sWebLabel1")),
        read("Common", "OK", Built, caption("TFinishF", "Button1")),
        read("Common", "OK", Built, caption("TFormatF", "sButton2")),
        read("Common", "OK", Built, caption("TImageF", "Button1")),
        read("Common", "OK", Built, caption("TImageLinkF", "Button1")),
        read("Common", "OK", Built, caption("TImageWidthF", "Button1")),
        read("Common", "OK", Built, caption("TLinkF", "Button1")),
        read("Common", "OK", Built, caption("TRunLineF", "Button1")),
        read("Common", "Cancel", Built, caption("TFormatF", "sButton1")),
        read("Common", "Text", Built, caption("TImageF", "Button2")),
        read("Common", "Text", Built, caption("TImageLinkF", "Button2")),
        read("Common", "Text", Built, caption("TImageWidthF", "Button2")),
        read("Common", "Text", Built, caption("TLinkF", "Button2")),
        read("Common", "Text", Built, caption("TRunLineF", "Button2")),

        // The page toolbar's hints follow the menu items with the same commands.
        toolHint("ToolButton8", "new1"),
        toolHint("ToolButton9", "open1"),
        toolHint("ToolButton10", "save1"),
        toolHint("ToolButton12", "cut1"),
        toolHint("ToolButton13", "copy1"),
        toolHint("ToolButton14", "paste1"),
        toolHint("ToolButton16", "refresh1"),
        toolHint("ToolButton18", "CopyAll1"),
        toolHint("ToolButton28", "bold1"),
        toolHint("ToolButton29", "itallic1"),
        toolHint("ToolButton30", "underline1"),
        toolHint("ToolButton31", "strikeout1"),
        toolHint("ToolButton23", "left1"),
        toolHint("ToolButton24", "center1"),
        toolHint("ToolButton25", "right1"),
        toolHint("ToolButton26", "justify1"),

        // The Options dialog's switches explain themselves in their hints.
        copy(caption("TOptionsF", "CheckBox1"), hint("TOptionsF", "CheckBox1")),
        copy(caption("TOptionsF", "CheckBox2"), hint("TOptionsF", "CheckBox2")),
    };
}

} // namespace

// The list is built on the first call only, as a function-local static whose initialisation C++
// runs once even when threads race; later calls return a reference to that same vector.
const std::vector<Step> &table()
{
    // build() runs here and nowhere else, so every caller sees the same steps in the same order.
    static const std::vector<Step> steps = build();
    return steps;
}

// A second list of read and copy steps, kept apart from table(); every key read here uses
// Missing::Built, so files that lack these keys leave the built texts in place.
const std::vector<Step> &additions()
{
    // The find and replace dialogs share the control names WhatLabel, WholeWord, MatchCase,
    // FindNextButton and CancelButton; only the window name (JvFindReplace1 or JvFindReplace2) and
    // the section keep their steps apart.
    static const std::vector<Step> steps = {
        read("General", "PreviewPanel", Built, caption("TForm1", "panelPreView2")),
        read("General", "ExportHtml", Built, caption("TForm1", "ExportHtml1")),
        read("General", "SiteView", Built, caption("TForm1", "SiteView1")),
        read("General", "TagProblems", Built, caption("TForm1", "TagProblems1")),
        read("General", "NextProblem", Built, caption("TForm1", "NextProblem1")),
        read("General", "PreviousProblem", Built, caption("TForm1", "PreviousProblem1")),
        read("General", "WorkingTags", Built, caption("TForm1", "sLabel1")),
        read("General", "RecentPages", Built, caption("TForm1", "RecentPages1")),
        read("General", "ClearRecent", Built, caption("TForm1", "ClearRecent1")),
        read("General", "Spelling", Built, caption("TForm1", "Spelling1")),
        read("General", "Redo", Built, caption("TForm1", "redo1")),
        read("General", "ZoomIn", Built, caption("TForm1", "ZoomIn1")),
        read("General", "ZoomOut", Built, caption("TForm1", "ZoomOut1")),
        read("General", "ZoomReset", Built, caption("TForm1", "ZoomReset1")),
        read("General", "LineNumbers", Built, caption("TForm1", "LineNumbers1")),
        read("General", "CurrentLine", Built, caption("TForm1", "CurrentLine1")),
        read("DTagHelp", "CurrentTag", Built, caption("THelpTagF", "sLabel1")),
        read("DTagHelp", "InsertHint", Built, hint("THelpTagF", "HTMListBox1")),
        read("DAbout", "Developer", Built, caption("TAboutF", "Label3")),
        read("DAbout", "WapSite", Built, caption("TAboutF", "Label6")),

        read("DFind", "Window", Built, title("JvFindReplace1")),
        read("DFind", "What", Built, caption("JvFindReplace1", "WhatLabel")),
        read("DFind", "WholeWord", Built, caption("JvFindReplace1", "WholeWord")),
        read("DFind", "MatchCase", Built, caption("JvFindReplace1", "MatchCase")),
        read("DFind", "Direction", Built, caption("JvFindReplace1", "Direction")),
        read("DFind", "Up", Built, caption("JvFindReplace1", "DirectionUp")),
        read("DFind", "Down", Built, caption("JvFindReplace1", "DirectionDown")),
        read("DFind", "FindNext", Built, caption("JvFindReplace1", "FindNextButton")),
        read("DFind", "Cancel", Built, caption("JvFindReplace1", "CancelButton")),

        read("DReplace", "Window", Built, title("JvFindReplace2")),
        read("DReplace", "What", Built, caption("JvFindReplace2", "WhatLabel")),
        read("DReplace", "With", Built, caption("JvFindReplace2", "WithLabel")),
        read("DReplace", "WholeWord", Built, caption("JvFindReplace2", "WholeWord")),
        read("DReplace", "MatchCase", Built, caption("JvFindReplace2", "MatchCase")),
        read("DReplace", "FindNext", Built, caption("JvFindReplace2", "FindNextButton")),
        read("DReplace", "Replace", Built, caption("JvFindReplace2", "ReplaceButton")),
        read("DReplace", "ReplaceAll", Built, caption("JvFindReplace2", "ReplaceAllButton")),
        read("DReplace", "Cancel", Built, caption("JvFindReplace2", "CancelButton")),

        // What a screen reader says for controls that show no text of their own.
        read("General", "CaretLine", Built, name("TForm1", "StatusPanel1")),
        read("General", "CaretColumn", Built, name("TForm1", "StatusPanel2")),
        read("General", "PageText", Built, name("TForm1", "MemoGen")),
        read("General", "MessageText", Built, name("TForm1", "Memo2")),
        read("DNick", "Nick", Built, name("TNickF", "Edit1")),
        copy(caption("TRunLineF", "Label2"), name("TRunLineF", "ColText")),
        copy(caption("TRunLineF", "Label3"), name("TRunLineF", "ColBg")),
    };
    return steps;
}

// The list the loader runs: all of table() followed by all of additions(), so a copy in additions
// may use a place that table() fills.
const std::vector<Step> &allSteps()
{
    // The lambda runs once, on the first call, and its result is kept for the rest of the run.
    static const std::vector<Step> steps = [] {
        // A copy of table(), so appending below leaves table() itself unchanged for callers that
        // want the main list alone.
        std::vector<Step> all = table();
        // Both additions() calls return the same static vector, so begin() and end() belong to one
        // object and form a valid range.
        all.insert(all.end(), additions().begin(), additions().end());
        return all;
    }();
    return steps;
}

// Builds "window/control (kind)", with the index added for list items; with kinds lined up with
// Target, listItem("TFormatF", "sComboBox1", 2) gives "TFormatF/sComboBox1 (list item 2)" and
// title("TAboutF") gives "TAboutF (window title)".
QString describe(const Place &place)
{
    // Indexed by int(place.target), so the entries must follow the order of Target's values one
    // for one; a new Target value needs a new entry here, or the index runs past the end of the
    // array.
    static const char *const kinds[] = {"caption",     "window title", "hint",
                                        "tab caption", "list item",    "name"};
    // window and control are the plain ASCII names written in the tables, so reading their bytes
    // as Latin-1 gives them unchanged.
    QString text = QString::fromLatin1(place.window);
    // Window titles have no control, so nothing is added after the window name and no slash
    // appears.
    if (place.control)
        text += QLatin1Char('/') + QString::fromLatin1(place.control);
    // The kind goes in brackets after the place so that two steps on one control, such as a
    // caption and a hint, read apart in a list.
    text += QStringLiteral(" (") + QString::fromLatin1(kinds[int(place.target)]);
    // Only list items carry a meaningful index; for the other targets item is left out even when
    // it is set.
    if (place.target == Target::ListItem)
        text += QLatin1Char(' ') + QString::number(place.item);
    // Closes the bracket opened before the kind, after the index when there is one.
    return text + QLatin1Char(')');
}

} // namespace relabel
