"""A stock session against the trading library: log in, read the price-tick table, buy, cancel, look at the account."""
import queue
import threading

import qxstock


class Session(qxstock.StockApi):
    """Prints what the library reports and hands each final answer to the main thread."""

    def __init__(self):
        super().__init__()
        self.done = queue.Queue()  # request ids whose answer is complete
        self.connected = threading.Event()

    def wait(self, reqid, timeout=5):
        while True:
            try:
                got = self.done.get(timeout=timeout)
            except queue.Empty:
                raise SystemExit(f"no answer to request {reqid} within {timeout} seconds") from None
            if got == reqid:
                return

    def finish(self, error, reqid, last):
        if error.get("ErrorID"):
            print(f"  request {reqid} refused: {error['ErrorMsg']} ({error['ErrorID']})")
        if last:
            self.done.put(reqid)

    def onFrontConnected(self):
        print("connected")
        self.connected.set()

    def onRspUserLogin(self, error, reqid, last):
        print(f"login: {'ok' if not error.get('ErrorID') else error['ErrorMsg']}")
        if error.get("ErrorID"):
            self.finish(error, reqid, last)

    def onRspAccount(self, data, error, reqid, last):
        print(f"account {data['AccountNo']} of {data['UserName']} ({data['CurrencyNo']})")
        self.finish(error, reqid, last)

    def onRspQryTick(self, data, error, reqid, last):
        if data:
            print(f"  from {data['PriceFrom']:>8}: steps of {data['UpperTick']}")
        self.finish(error, reqid, last)

    def onRspOrderInsert(self, data, error, reqid, last):
        if not error.get("ErrorID"):
            side = {"1": "buy", "2": "sell"}.get(data["BidAskFlag"], data["BidAskFlag"])
            print(f"order {data['OrderNo']} accepted: {side} {data['OrderQty']} "
                  f"{data['ContractCode']} at {data['OrderPrice'] or 'market'}")
        self.finish(error, reqid, last)

    def onRtnOrder(self, data, error, reqid, last):
        state = "cancelled" if data["IsCanceled"] == "1" else f"{data['FilledNumber']}/{data['OrderNumber']} done"
        print(f"order {data['OrderNo']}: {state}")

    def onRtnTrade(self, data, error, reqid, last):
        print(f"filled {data['FilledNumber']} {data['TreatyCode']} at {data['FilledPrice']}, fee {data['Commsion']}")

    def onRtnCapital(self, data, error, reqid, last):
        print(f"cash {data['Money']:.2f}, available {data['Available']:.2f} {data['CurrencyNo']}")

    def onRtnPosition(self, data, error, reqid, last):
        print(f"position {data['ProductCode']}: {data['CanSellShares']} shares at {data['PosCostPrice']:.3f}")

    def onRspOrderCancel(self, data, error, reqid, last):
        if not error.get("ErrorID"):
            print(f"order {data['OrderNo']} cancelled: {data['CancelledQty']} shares")
        self.finish(error, reqid, last)

    def onRspQryPosition(self, data, error, reqid, last):
        if data:
            print(f"  {data['ProductCode']}: {data['CanSellShares']} shares, bought today {data['TodayBuyShares']}")
        self.finish(error, reqid, last)

    def onRspQryCapital(self, data, error, reqid, last):
        if data:
            print(f"  balance {data['TodayRealtimeBalance']} {data['CurrencyNo']}, commission {data['Commission']}")
        self.finish(error, reqid, last)


def main():
    api = Session()
    print("library version:", api.getVersion())
    api.createStockApi(False)
    api.registerNameServer("tcp://127.0.0.1:9000")
    api.init()
    # The library takes requests once it has reached the service.
    if not api.connected.wait(5):
        raise SystemExit("not connected within 5 seconds")

    api.reqUserLogin({"UserId": "demo", "UserPwd": "secret"}, 1)
    api.wait(1)

    print("price-tick table:")
    api.reqQryTick({}, 2)
    api.wait(2)

    # At or above the market price: fills at once.
    api.reqOrderInsert({"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1",
                        "OrderQty": "100", "OrderPrice": "400"}, 3)
    api.wait(3)
    # Far below the market: rests until cancelled.
    api.reqOrderInsert({"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1",
                        "OrderQty": "100", "OrderPrice": "300", "LocalNo": "resting-1"}, 4)
    api.wait(4)
    api.reqOrderCancel({"LocalNo": "resting-1"}, 5)
    api.wait(5)

    print("positions:")
    api.reqQryPosition({}, 6)
    api.wait(6)
    print("capital:")
    api.reqQryCapital({}, 7)
    api.wait(7)
    api.exit()


if __name__ == "__main__":
    main()
