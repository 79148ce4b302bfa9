#pragma once
// The workspace trees' shared image list and the drawing-object classes'
// icons in it.
//
// The first tree makes the list (images 0 root, 1 stage, 2 other stages).
// A class takes its icon on its first GetImageIndex after that, not in its
// first constructor, so that objects read before any tree exists still get
// their icons and the model alone never touches an image list.
#include "fw_core.h"

#include "VorlaneExport.h"

class CImageList;

// The shared list, or NULL while no tree has made it.
VORLANE_API CImageList* QVGetTreeImageList();
// Makes the shared list on first use (strip 201, white mask) and answers it.
VORLANE_API CImageList* QVMakeTreeImageList();
// Frees the list at library clean-up; every class asks afresh afterwards.
VORLANE_API void QVReleaseTreeImageList();

// The index in the shared list of image nIcon of the 16-pixel strip
// nBitmapID (white mask), kept in the class's nImage; the strip's images are
// appended once, on the first request after the list exists. -1 while there
// is no list or the strip cannot be loaded.
VORLANE_API int QVClassImageIndex(int& nImage, int nIcon, UINT nBitmapID = 205);
