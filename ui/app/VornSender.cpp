// The program VornSender: the application object and its message loop.

#include "VornSenderApp.h"

wxIMPLEMENT_APP(vorn::ui::TVornSenderApp);
