#pragma once
// The data folder of the browser build lives in the page's IndexedDB (IDBFS, mounted and read by
// web/pre.js before main runs). Every save file or stored-settings write is copied there at once,
// so a reload or a closed tab keeps it.
namespace web {

void InstallBrowserStorage();

}  // namespace web
