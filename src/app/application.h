#pragma once

class QApplication;

namespace zenta {

// Qt's own Slovak texts: standard buttons ("Áno", "Nie"), file dialogs.
// False when Qt's translations are not installed.
bool installSlovakTranslations(QApplication &app);

// Starts the program in the current working directory and runs it until the
// main window is closed.
int runApplication(int argc, char **argv);

} // namespace zenta
