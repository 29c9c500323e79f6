#pragma once
// The window of Kvorlan: the main window, the board view, the advisor's display, the build
// routine, the program's identity and languages, and the platform layer they draw and ask through.

#include "Advisor.h"
#include "BoardView.h"
#include "BuildRoutine.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "DatabaseState.h"
#include "DatabaseTexts.h"
#include "ErrorText.h"
#include "Form1.h"
#include "Identity.h"
#include "Language.h"
#include "Texts.h"
#include "Translations.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"
