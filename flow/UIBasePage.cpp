/*
 * Removes a dying page from the page manager's map; a page never entered there matches nothing.
 */
#include "flow/UIBasePage.h"

#include "flow/UIController.h"

UIBasePage::~UIBasePage() { UIController::ForgetPage(this); }
