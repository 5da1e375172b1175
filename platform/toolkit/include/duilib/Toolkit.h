#pragma once
// The XML window toolkit, all of it.

#include "duilib/Builder.h"
#include "duilib/Common.h"
#include "duilib/Container.h"
#include "duilib/Control.h"
#include "duilib/Controls.h"
#include "duilib/Image.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"
#include "duilib/ScrollBar.h"
#include "duilib/Window.h"
