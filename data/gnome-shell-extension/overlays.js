'use strict';

// The host's glow and island as Shell actors: Wayland lets no client window
// float above the others, let clicks through and never take the focus, but
// the Shell's own top chrome does all three. The host draws the pixels; here
// they are only placed, faded and breathed by the compositor.
const { Clutter, Cogl, Gio, GLib, Graphene, St } = imports.gi;
const Main = imports.ui.main;

const LAYERS = ['calm', 'thinking', 'done', 'error', 'flash'];
const MODE_FADE_MS = 600;
const BREATH_HALF_MS = 1800;
const BREATH_LOW = 0.5 * 255;
const BREATH_HIGH = 0.95 * 255;
const BREATH_STILL = 0.725 * 255;
const BOOST_MS = 600;
const FLASH_MS = 450;
const FLASH_OPACITY = 0.85 * 255;
const RIPPLE_MS = 450;
const RIPPLE_ECHO_MS = 90;
const RIPPLE_RADIUS = 54;
const RIPPLE_START_RADIUS = 10;

// Pixels the host wrote into a memory file: premultiplied BGRA, rows packed.
// The file is ours to close; the mapping outlives it.
function imageFromFile(fd, width, height) {
    const mapped = GLib.MappedFile.new_from_fd(fd, false);
    new Gio.UnixInputStream({ fd, close_fd: true }).close(null);
    const content = St.ImageContent.new_with_preferred_size(width, height);
    content.set_bytes(mapped.get_bytes(), Cogl.PixelFormat.BGRA_8888_PRE, width, height, width * 4);
    return content;
}

function ease(actor, opacity, duration, mode, onComplete) {
    actor.remove_all_transitions();
    if (duration <= 0) {
        actor.opacity = opacity;
        if (onComplete)
            onComplete();
        return;
    }
    actor.ease({ opacity, duration, mode, onComplete });
}

var Glow = class {
    constructor(parent) {
        this._root = new Clutter.Actor({ reactive: false, opacity: 0, visible: false });
        this._breath = new Clutter.Actor({ reactive: false, opacity: BREATH_HIGH });
        this._root.add_child(this._breath);
        this._layers = {};
        for (const name of LAYERS) {
            const layer = new Clutter.Actor({ reactive: false, opacity: name === 'calm' ? 255 : 0 });
            (name === 'flash' ? this._root : this._breath).add_child(layer);
            this._layers[name] = layer;
        }
        this._mode = 'calm';
        this._reduce = false;
        parent.add_child(this._root);
    }

    // One layer's four edge strips, each [x, y, width, height, fd] in pixels.
    setLayer(name, strips, scale) {
        const layer = this._layers[name];
        if (!layer)
            return;
        layer.destroy_all_children();
        for (const [x, y, width, height, fd] of strips) {
            layer.add_child(new Clutter.Actor({
                x: x / scale, y: y / scale, width: width / scale, height: height / scale,
                content: imageFromFile(fd, width, height), reactive: false,
            }));
        }
    }

    place(x, y, width, height) {
        this._root.set_position(x, y);
        this._root.set_size(width, height);
    }

    fade(alpha, seconds) {
        if (alpha > 0)
            this._root.show();
        ease(this._root, Math.round(alpha * 255), seconds * 1000, Clutter.AnimationMode.LINEAR, () => {
            if (this._root.opacity === 0)
                this._root.hide();
        });
        this._breathe();
    }

    setMode(mode, reduce) {
        this._mode = mode;
        this._reduce = reduce;
        for (const name of LAYERS.filter(l => l !== 'flash'))
            ease(this._layers[name], name === mode ? 255 : 0, MODE_FADE_MS, Clutter.AnimationMode.EASE_IN_OUT_QUAD);
        this._breathe();
    }

    // The click boost: full brightness, back to breathing within a moment.
    boost() {
        ease(this._breath, 255, 0, Clutter.AnimationMode.LINEAR);
        ease(this._breath, this._reduce ? BREATH_STILL : BREATH_LOW, BOOST_MS, Clutter.AnimationMode.LINEAR,
            () => this._breathe());
    }

    flash() {
        const layer = this._layers.flash;
        ease(layer, FLASH_OPACITY, 0, Clutter.AnimationMode.LINEAR);
        ease(layer, 0, FLASH_MS, Clutter.AnimationMode.EASE_OUT_QUAD);
    }

    ripple(x, y) {
        if (this._reduce)
            return;
        for (const delay of [0, RIPPLE_ECHO_MS]) {
            const ring = new St.Widget({
                style: `border: 3px solid rgb(79,179,255); border-radius: ${RIPPLE_RADIUS}px;`
                    + 'box-shadow: inset 0 0 0 1px rgba(255,255,255,0.8);',
                width: 2 * RIPPLE_RADIUS, height: 2 * RIPPLE_RADIUS, reactive: false,
                x: x - RIPPLE_RADIUS, y: y - RIPPLE_RADIUS,
                pivot_point: new Graphene.Point({ x: 0.5, y: 0.5 }),
                scale_x: RIPPLE_START_RADIUS / RIPPLE_RADIUS, scale_y: RIPPLE_START_RADIUS / RIPPLE_RADIUS,
                opacity: 242,
            });
            this._root.add_child(ring);
            ring.ease({
                scale_x: 1, scale_y: 1, opacity: 0, delay, duration: RIPPLE_MS,
                mode: Clutter.AnimationMode.EASE_OUT_CUBIC, onComplete: () => ring.destroy(),
            });
        }
    }

    _breathe() {
        if (!this._root.visible || this._reduce) {
            ease(this._breath, BREATH_STILL, 0, Clutter.AnimationMode.LINEAR);
            return;
        }
        if (this._breath.get_transition('opacity'))
            return;
        this._breath.ease({
            opacity: this._breath.opacity >= BREATH_HIGH ? BREATH_LOW : BREATH_HIGH,
            duration: BREATH_HALF_MS, mode: Clutter.AnimationMode.EASE_IN_OUT_SINE,
            repeatCount: -1, autoReverse: true,
        });
    }
};

// The island as the host last drew it; only the island's own outline takes clicks.
var Island = class {
    constructor(parent, onClick) {
        this._root = new Clutter.Actor({ reactive: false, visible: false });
        this._hit = new Clutter.Actor({ reactive: true });
        this._root.add_child(this._hit);
        this._hit.connect('button-press-event', (actor, event) => {
            const [x, y] = event.get_coords();
            onClick(x - this._root.x, y - this._root.y);
            return Clutter.EVENT_STOP;
        });
        parent.add_child(this._root);
        Main.layoutManager.trackChrome(this._hit, { affectsInputRegion: true });
    }

    show(fd, width, height, frame, clickable) {
        const [x, y, w, h] = frame;
        this._root.set_position(x, y);
        this._root.set_size(w, h);
        this._root.set_content(imageFromFile(fd, width, height));
        const [cx, cy, cw, ch] = clickable;
        this._hit.set_position(cx, cy);
        this._hit.set_size(cw, ch);
        this._root.show();
    }

    hide() {
        this._root.hide();
    }
};

// Everything the host shows, in one layer of the Shell's top chrome so that
// it can leave the screen for a picture at once.
var Layer = class {
    constructor() {
        this._root = new Clutter.Actor({ reactive: false });
        this._root.add_constraint(new Clutter.BindConstraint({
            source: global.stage, coordinate: Clutter.BindCoordinate.SIZE,
        }));
        Main.layoutManager.addTopChrome(this._root, { affectsInputRegion: false });
    }

    destroy() {
        Main.layoutManager.removeChrome(this._root);
        this._root.destroy();
    }

    get actor() {
        return this._root;
    }

    // `done` runs once a frame without the layer has been painted.
    conceal(done) {
        const shown = this._root.get_children().some(child => child.visible);
        this._root.hide();
        if (!shown) {
            done();
            return;
        }
        const id = global.stage.connect('after-paint', () => {
            global.stage.disconnect(id);
            done();
        });
        global.stage.queue_redraw();
    }

    reveal() {
        this._root.show();
    }
};
