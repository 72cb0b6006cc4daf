#pragma once
// The data folder of the browser build lives in the page's memory; web/storage.js puts the newest
// stored copy back before main runs. After every save file or stored-settings write, the whole
// folder is handed to the page, which stores it at once (localStorage) and then in IndexedDB, so
// a reload or a closed tab right after a save keeps it. A write the page cannot keep is logged.
namespace web {

void InstallBrowserStorage();

}  // namespace web
