// Every call between the page's script (page.js) and the module (Page.cpp),
// both ways, in one table. The module calls the page's `view` object by the
// call's number in PAGE_VIEW_CALLS, and the script finds the method by the
// same table's names; the script calls the module's page_* functions by the
// names in PAGE_GAME_CALLS. The build gives the script both lists
// (FormsJson.cpp: GameCalls in game.js); the script checks them against its
// own view object and the module's exports when it starts, and Page.cpp
// does not compile without a function for each name. A call renamed, added,
// removed or moved on one side only stops the page at its start with the
// name, and web.Contract finds it without a browser.
#pragma once

// The page's view methods: what the program asks of the page. Each gets
// three strings and two numbers (unused ones empty or 0).
#define PAGE_VIEW_CALLS(X) \
    X(createForm)          \
    X(showForm)            \
    X(hideForm)            \
    X(activateForm)        \
    X(setCaption)          \
    X(setAccessibleName)   \
    X(setVisible)          \
    X(setDefaultButton)    \
    X(setFocus)            \
    X(showField)           \
    X(showMenu)            \
    X(runClipboardCommand) \
    X(playAlert)           \
    X(openAddress)         \
    X(showErrorBox)        \
    X(announce)            \
    X(endProgram)

// The module's functions the script calls (page_ and the name), and what
// they return: a number, nothing, or a text (a string in the module's memory).
#define PAGE_GAME_CALLS(X)           \
    X(chooseLanguage, Text)          \
    X(text, Text)                    \
    X(start, Nothing)                \
    X(key, Number)                   \
    X(character, Number)             \
    X(pointerPress, Nothing)         \
    X(framePress, Nothing)           \
    X(pointerMove, Nothing)          \
    X(pointerRelease, Nothing)       \
    X(doubleClick, Nothing)          \
    X(contextMenu, Number)           \
    X(click, Nothing)                \
    X(formFocused, Nothing)          \
    X(controlFocused, Nothing)       \
    X(drop, Number)                  \
    X(editCommand, Text)             \
    X(clipboardKeyReleased, Nothing) \
    X(menuChosen, Nothing)           \
    X(closeRequested, Nothing)       \
    X(fieldPositionAt, Number)

enum class ViewCall {
#define PAGE_VIEW_CALL(name) name,
    PAGE_VIEW_CALLS(PAGE_VIEW_CALL)
#undef PAGE_VIEW_CALL
};
