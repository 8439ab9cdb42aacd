#pragma once

// Fills the main window's seams for the folio window: the new folio, reopening a posted
// folio, copying a posted folio's lines and a drop on the Folios journal; and for the
// job list window.
void installFolioWindows();
