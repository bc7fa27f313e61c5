// The page side of the app's script bridge, injected at document start into
// the main frame. Requests go to the app on the channel "bridge" as
// {"messageId", "data"}; the app answers through _receive. The app calls the
// page's handlers through _callHandler, and a handler's answer goes back on
// the channel "call" under the id the app gave.
(function () {
  if (window.KWWebViewBridge) return;
  var nextId = 0;
  var waiting = {};
  var handlers = {};
  function post(channel, value) {
    if (typeof window.tolvanPostMessage === 'function') window.tolvanPostMessage(channel, value);
  }
  window.KWWebViewBridge = {
    // data: the request object (or its JSON text); callback(replyObject).
    send: function (data, callback) {
      var id = 'page_' + (++nextId);
      if (callback) waiting[id] = callback;
      post('bridge', {messageId: id, data: typeof data === 'string' ? data : JSON.stringify(data)});
    },
    registerHandler: function (name, handler) { handlers[name] = handler; },
    _receive: function (envelopeText) {
      var envelope;
      try { envelope = JSON.parse(envelopeText); } catch (e) { return; }
      var callback = waiting[envelope.messageId];
      if (!callback) return;
      delete waiting[envelope.messageId];
      var reply = envelope.data;
      try { reply = JSON.parse(envelope.data); } catch (e) {}
      callback(reply);
    },
    _callHandler: function (name, dataText, callbackId) {
      var handler = handlers[name];
      if (!handler) return;
      var data = dataText;
      try { data = JSON.parse(dataText); } catch (e) {}
      handler(data, function (answer) { post('call', {messageId: callbackId, data: answer}); });
    }
  };
  document.dispatchEvent(new Event('KWWebViewBridgeReady'));
})();
