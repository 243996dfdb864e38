#include "ui/PanelControls.h"

#include <algorithm>

#include "ui/Artwork.h"
#include "ui/BrightnessPanel.h"
#include "ui/PanelHeading.h"
#include "ui/QtTimer.h"
#include "ui/SliderScale.h"

namespace lumeno::linux_ui {

namespace {

const QColor kLinkColour(0, 102, 204);  // the link blue of the panel's design

// Places a control at client coordinates.
void Place(QWidget* widget, const QPoint& origin, const Rect& at) {
    widget->setGeometry(at.left + origin.x(), at.top + origin.y(), at.Width(), at.Height());
}

// Makes a label tall enough for its font's line. Measuring a font loads the system's font
// configuration, which the start (icon docked, no window) need not wait for, so it is done
// when the panel is first shown.
void FitLineHeight(QWidget* label) {
    label->resize(label->width(), std::max(label->height(), label->fontMetrics().height()));
}

// Every text the level label can show.
QStringList LevelTexts() {
    QStringList texts{QString::fromLatin1(kInitialLevelLabel)};
    for (std::int32_t position = kSliderMin; position <= kSliderMax; ++position) {
        texts << QString::fromStdString(LevelLabelText(position));
    }
    return texts;
}

}  // namespace

PanelControls::PanelControls(QtPanelWindow& window, ErrorReport& report,
                             std::function<void(const std::function<void()>&)> entry)
    : window_(window), report_(report), entry_(std::move(entry)) {
    picture_ = new IconPicture(&window_, artwork::PanelPicture(), 32);
    title_ = new TextLabel(&window_, UiFont(12), Qt::AlignLeft | Qt::AlignTop);
    title_->setText(QStringLiteral("Screen Brightness"));
    firstName_ = new TextLabel(&window_, UiFont(12), Qt::AlignLeft | Qt::AlignTop);
    level_ = new TextLabel(&window_, UiFont(12), Qt::AlignHCenter | Qt::AlignTop);
    dim_ = new FlatButton(&window_, artwork::DimSun(false), artwork::DimSun(true), 16, "Dim");
    brighten_ = new FlatButton(&window_, artwork::BrightSun(false), artwork::BrightSun(true), 24,
                               "Lighten");
    screenSaverLink_ = new LinkText(&window_, UiFont(11), kLinkColour);
    screenSaverLink_->setText(QStringLiteral("Screen Saver"));
    turnOff_ = new FlatButton(&window_, artwork::MonitorOff(), QIcon(), 24, "Turn off Monitor");
    bands_.push_back({firstName_, dim_, brighten_, level_, nullptr});

    QObject::connect(brighten_, &QAbstractButton::clicked, [this] {
        if (onBrighten) {
            onBrighten(0);
        }
    });
    QObject::connect(dim_, &QAbstractButton::clicked, [this] {
        if (onDim) {
            onDim(0);
        }
    });
    QObject::connect(turnOff_, &QAbstractButton::clicked, [this] {
        if (onTurnOff) {
            onTurnOff();
        }
    });
    screenSaverLink_->onClick = [this] {
        if (onScreenSaver) {
            onScreenSaver();
        }
    };
    window_.beforeFirstShow = [this] {
        fontsLoaded_ = true;
        FitLabels();
    };
    Arrange(LayoutForDisplays(1), {0});
}

TrackBarWidget* PanelControls::MakeSlider(TrackBar& model) {
    return new TrackBarWidget(&window_, model,
                              [this](const std::function<void()>& handler) { entry_(handler); });
}

void PanelControls::AttachFirstSlider(TrackBar& model) {
    bands_[0].slider = MakeSlider(model);
    Arrange(layout_, slots_);
}

void PanelControls::SyncSliders() {
    for (TrackBarWidget* slider : Sliders()) {
        slider->Sync();
    }
}

std::vector<TrackBarWidget*> PanelControls::Sliders() const {
    std::vector<TrackBarWidget*> sliders;
    for (const Band& band : bands_) {
        if (band.slider != nullptr) {
            sliders.push_back(band.slider);
        }
    }
    return sliders;
}

TrackBarWidget* PanelControls::SliderShownAt(std::size_t slot) const {
    return bands_.at(slots_.at(slot)).slider;
}

std::unique_ptr<Timer> PanelControls::MakeTimer() {
    return std::make_unique<QtTimer>(report_);
}

BandControls PanelControls::AddBand(std::size_t index, TrackBar& slider) {
    Band band{new TextLabel(&window_, UiFont(12), Qt::AlignLeft | Qt::AlignTop),
              new FlatButton(&window_, artwork::DimSun(false), artwork::DimSun(true), 16, "Dim"),
              new FlatButton(&window_, artwork::BrightSun(false), artwork::BrightSun(true), 24,
                             "Lighten"),
              new TextLabel(&window_, UiFont(12), Qt::AlignRight | Qt::AlignTop),
              MakeSlider(slider)};
    QObject::connect(band.brighten, &QAbstractButton::clicked, [this, index] {
        if (onBrighten) {
            onBrighten(index);
        }
    });
    QObject::connect(band.dim, &QAbstractButton::clicked, [this, index] {
        if (onDim) {
            onDim(index);
        }
    });
    for (QWidget* widget : {static_cast<QWidget*>(band.name), static_cast<QWidget*>(band.dim),
                            static_cast<QWidget*>(band.brighten), static_cast<QWidget*>(band.level),
                            static_cast<QWidget*>(band.slider)}) {
        widget->hide();
    }
    bands_.push_back(band);
    return {*band.name, *band.dim, *band.brighten, *band.level};
}

void PanelControls::Arrange(const PanelLayout& layout, const std::vector<std::size_t>& order) {
    layout_ = layout;
    slots_ = order;
    window_.SetLayout(layout);
    const QPoint origin = window_.ClientOrigin();
    Place(picture_, origin, layout.picture);
    Place(title_, origin, layout.title);
    Place(screenSaverLink_, origin, layout.screenSaverLink);
    Place(turnOff_, origin, layout.turnOffButton);
    // A band moved to another slot keeps its widgets, and with them the focus and a drag's
    // mouse grab: it goes on setting its display.
    std::vector<const BandLayout*> places(bands_.size(), nullptr);
    for (std::size_t slot = 0; slot < order.size() && slot < layout.bands.size(); ++slot) {
        places.at(order[slot]) = &layout.bands[slot];
    }
    for (std::size_t index = 0; index < bands_.size(); ++index) {
        const Band& band = bands_[index];
        const BandLayout* at = places[index];
        if (at != nullptr) {
            // Placed before shown: Qt sizes a child shown without a size of its own to its
            // contents, and a label's contents need its font, which loads the system's font
            // configuration before the icon docks.
            Place(band.name, origin, at->name);
            Place(band.level, origin, at->level);
            band.level->setAlignment(
                (layout.levelRightAligned ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop);
            Place(band.dim, origin, at->dim);
            Place(band.brighten, origin, at->brighten);
            if (band.slider != nullptr) {
                Place(band.slider, origin, at->slider);
            }
        }
        QWidget* controls[] = {band.name, band.dim, band.brighten, band.level, band.slider};
        for (QWidget* control : controls) {
            if (control != nullptr) {
                control->setVisible(at != nullptr && (control != band.name || layout.namesShown));
            }
        }
    }
    // Tab goes from slot to slot, top to bottom.
    QWidget* previous = nullptr;
    for (const std::size_t index : order) {
        if (QWidget* slider = bands_.at(index).slider; slider != nullptr) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, slider);
            }
            previous = slider;
        }
    }
    if (fontsLoaded_) {
        FitLabels();
    }
}

void PanelControls::FitLabels() {
    if (layout_.bands.size() <= 1) {
        // One display: the title and the level of the band shown share the top row of the
        // narrow panel.
        FitHeading(*title_, *bands_.at(slots_.at(0)).level, LevelTexts(), window_.ClientOrigin());
    } else {
        // Several: the title has the row to itself and each level its band.
        title_->setFont(UiFont(12));
        for (const Band& band : bands_) {
            band.level->setFont(UiFont(12));
        }
    }
    FitLineHeight(title_);
    FitLineHeight(screenSaverLink_);
    for (const Band& band : bands_) {
        FitLineHeight(band.name);
        FitLineHeight(band.level);
    }
}

}  // namespace lumeno::linux_ui
