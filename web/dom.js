// The page's side of the adapter's bridge (dom.h): plain DOM calls by
// control, and every event handed to the adapter's one entry point,
// mirvalde_handle, with its fields as numbers. Nothing here decides what an
// event does; the adapter's answer says whether its default is cancelled.
// The numbers come from dom.h, through the library the build writes from it
// ($MirvaldeBridge, by export_page bridge).
//
// Emscripten's own functions used here are dependencies of the functions
// that use them. Before they became library functions (Emscripten 3.1.6,
// Debian 12's, builds them into every program) there is nothing to name.
const mirvaldeRuntime = (...names) => names.filter((name) => name in LibraryManager.library);
const mirvaldeTextIn = mirvaldeRuntime('$UTF8ToString');

mergeInto(LibraryManager.library, {
  $MirvaldeDom__deps: ['$MirvaldeBridge', 'malloc', ...mirvaldeRuntime('$lengthBytesUTF8', '$stringToUTF8')],
  $MirvaldeDom: {
    elements: [],
    // Targets beside the controls: the document, its fonts, what the screen shows of the page.
    target: (control) =>
      control === MirvaldeBridge.documentTarget ? document
        : control === MirvaldeBridge.fontsTarget ? document.fonts
          : control === MirvaldeBridge.visibleAreaTarget ? visualViewport
            : MirvaldeDom.elements[control],
    // A text for the program, in memory it frees.
    copy: (text) => {
      const size = lengthBytesUTF8(text) + 1;
      const copied = _malloc(size);
      stringToUTF8(text, copied, size);
      return copied;
    },
  },

  mirvalde_dom_bind__deps: ['$MirvaldeDom', ...mirvaldeTextIn],
  mirvalde_dom_bind: function (control, name, length) {
    MirvaldeDom.elements[control] = document.getElementById(UTF8ToString(name, length));
  },

  mirvalde_dom_listen__deps: ['$MirvaldeDom', '$MirvaldeBridge', 'mirvalde_handle'],
  mirvalde_dom_listen: function (control, type) {
    const target = MirvaldeDom.target(control);
    if (!target) return;
    target.addEventListener(MirvaldeBridge.types[type], (event) => {
      const name = event.key;
      const key = name === 'Enter' ? MirvaldeBridge.enterKey : name === 'Tab' ? MirvaldeBridge.tabKey
        : name && name.length === 1 ? name.charCodeAt(0) : 0;
      const flags = MirvaldeBridge.flagFields.reduce((packed, [field, flag]) => (event[field] ? packed | flag : packed), 0);
      // The control pressed, or for a focus event the one on the other side of the move.
      const other = event.type.startsWith('focus') ? event.relatedTarget : event.target;
      const pressed = other ? MirvaldeDom.elements.indexOf(other) : -1;
      if (_mirvalde_handle(type, control, key, event.keyCode | 0, flags, event.button | 0, pressed)) {
        event.preventDefault();
      }
    });
  },

  mirvalde_dom_text__deps: ['$MirvaldeDom'],
  mirvalde_dom_text: function (control) {
    const element = MirvaldeDom.elements[control];
    return MirvaldeDom.copy(element instanceof HTMLInputElement ? element.value : element.textContent);
  },

  mirvalde_dom_set_text__deps: ['$MirvaldeDom', ...mirvaldeTextIn],
  mirvalde_dom_set_text: function (control, text, length) {
    const element = MirvaldeDom.elements[control];
    element[element instanceof HTMLInputElement ? 'value' : 'textContent'] = UTF8ToString(text, length);
  },

  mirvalde_dom_attribute__deps: ['$MirvaldeDom', ...mirvaldeTextIn],
  mirvalde_dom_attribute: function (control, name) {
    return MirvaldeDom.copy(MirvaldeDom.elements[control].getAttribute(UTF8ToString(name)) || '');
  },

  mirvalde_dom_set_attribute__deps: ['$MirvaldeDom', ...mirvaldeTextIn],
  mirvalde_dom_set_attribute: function (control, name, value, length) {
    MirvaldeDom.elements[control].setAttribute(UTF8ToString(name), UTF8ToString(value, length));
  },

  mirvalde_dom_hidden__deps: ['$MirvaldeDom'],
  mirvalde_dom_hidden: function (control) {
    return MirvaldeDom.elements[control].hidden;
  },

  mirvalde_dom_set_hidden__deps: ['$MirvaldeDom'],
  mirvalde_dom_set_hidden: function (control, hidden) {
    const element = MirvaldeDom.elements[control];
    delete element.leaving;
    element.hidden = !!hidden;
  },

  // The browser's accessibility update follows the next frame: the hiding
  // waits for the turn after it, unless the control is shown or hidden
  // again meanwhile.
  mirvalde_dom_hide_after_focus_told__deps: ['$MirvaldeDom'],
  mirvalde_dom_hide_after_focus_told: function (control) {
    const element = MirvaldeDom.elements[control];
    const leaving = {};
    element.leaving = leaving;
    requestAnimationFrame(() => setTimeout(() => {
      if (element.leaving !== leaving) return;
      delete element.leaving;
      element.hidden = true;
    }));
  },

  mirvalde_dom_focus__deps: ['$MirvaldeDom'],
  mirvalde_dom_focus: function (control) {
    MirvaldeDom.elements[control].focus();
  },

  mirvalde_dom_active__deps: ['$MirvaldeDom'],
  mirvalde_dom_active: function () {
    return MirvaldeDom.elements.indexOf(document.activeElement);
  },

  // Whether 出題 was pressed while the program was loading (watch_start.js),
  // forgotten once asked.
  mirvalde_dom_take_early_press: function () {
    const pressed = !!Module['posePressed'];
    Module['posePressed'] = false;
    return pressed;
  },

  mirvalde_dom_tell__deps: mirvaldeTextIn,
  mirvalde_dom_tell: function (text, length) {
    const paragraph = document.createElement('p');
    paragraph.textContent = UTF8ToString(text, length);
    document.getElementById('News').replaceChildren(paragraph);
  },

  mirvalde_dom_set_fit__deps: ['$MirvaldeDom'],
  mirvalde_dom_set_fit: function (control, fit) {
    MirvaldeDom.elements[control].style.setProperty('--fit', String(fit));
  },

  // An on-screen keyboard that covers the page (iPadOS, and Chrome on
  // Android, shrink only what is shown, not the page) leaves a visible area
  // smaller than the page: the form is fitted to that area while it lasts.
  // A pinch that zooms in shows less of the page too, magnified: not that.
  // The browser may also have moved what it shows down the page, to show
  // the box it focused: the form follows it there.
  mirvalde_dom_fit_to_visible: function () {
    const view = visualViewport;
    const visible = view.height * view.scale;
    const root = document.documentElement;
    if (visible < root.clientHeight - 1) {
      root.style.setProperty('--visible-height', visible + 'px');
      root.style.setProperty('--visible-top', view.offsetTop + 'px');
    } else {
      root.style.removeProperty('--visible-height');
      root.style.removeProperty('--visible-top');
    }
  },

  mirvalde_dom_room__deps: ['$MirvaldeDom'],
  mirvalde_dom_room: function (control) {
    return MirvaldeDom.elements[control].clientWidth;
  },

  mirvalde_dom_needed__deps: ['$MirvaldeDom'],
  mirvalde_dom_needed: function (control, box) {
    const element = MirvaldeDom.elements[control];
    if (box) return element.scrollWidth;
    const range = document.createRange();
    range.selectNodeContents(element);
    return range.getBoundingClientRect().width;
  },
});
