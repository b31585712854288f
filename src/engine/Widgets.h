#pragma once
// Every interface widget in one include.

#include "engine/Graphic.h"
#include "engine/ScrollView.h"
#include "engine/Selectable.h"
#include "engine/TextInput.h"
#include "engine/Ui.h"
#include "engine/Widget.h"
#include "engine/WidgetTweens.h"
