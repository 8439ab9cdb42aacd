# The folders of src/ form one ladder, bottom up. The book is at the bottom and the company file
# just above it; the application object's header, the pictures and the platform seam stand
# under the shared widgets and dialogs; then the main window, which opens the windows above
# it through PendingWindows; then the window folders, each on those below it. At the top,
# src/openers holds the one place every window fills its slot and the application's
# commands that reach windows of any folder.
set(ladder book storage app ui ledger settings accounts entry reports documents sales purchases folios
           payroll exchange yearend openers)
